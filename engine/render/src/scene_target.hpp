#pragma once

#include <glm/glm.hpp>

#include "gl_handle.hpp"

namespace eng::render {

// Where the 3D view is drawn: straight into the window, or into a smaller and/or
// multisampled target that is resolved and scaled into the window before the interface is
// drawn over it.
class SceneTarget {
public:
    // Binds the target; returns the size in pixels to draw at.
    glm::ivec2 begin(glm::ivec2 windowSize, int samples, float renderScale);
    void resolve();

private:
    struct Buffers {
        GlFramebuffer fbo;
        GlRenderbuffer color, depth;
        glm::ivec2 size{0};
        int samples = 0;
        bool make(glm::ivec2 size, int samples);
    };
    Buffers multisampled_, scaled_;
    glm::ivec2 window_{0}, size_{0};
    bool multisample_ = false, scale_ = false;
};

} // namespace eng::render
