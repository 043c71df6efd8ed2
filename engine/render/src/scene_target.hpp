#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "gl_handle.hpp"

namespace eng::render {

class ShaderProgram;

// How the edges of the 3D view are smoothed.
enum class EdgeSmoothing {
    Multisample, // the view is drawn multisampled and resolved
    PostProcess, // the view is drawn once per pixel and its edges are found and blended afterwards
};

// Where the 3D view is drawn: straight into the window, or into a smaller, multisampled or
// post-processed target that is resolved and scaled into the window before the interface is
// drawn over it.
class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();

    // Binds the target; returns the size in pixels to draw at. `samples` above 1 asks for
    // smoothed edges, made as `smoothing` says.
    glm::ivec2 begin(glm::ivec2 windowSize, int samples, float renderScale, EdgeSmoothing smoothing = EdgeSmoothing::Multisample);
    void resolve();

private:
    struct Buffers {
        GlFramebuffer fbo;
        GlRenderbuffer color, depth;
        GlTexture colorTexture; // in place of `color` when the target is read by a shader
        glm::ivec2 size{0};
        int samples = 0;
        bool make(glm::ivec2 size, int samples, bool readable = false);
    };
    void drawSmoothed();

    Buffers multisampled_, scaled_, smoothed_;
    std::unique_ptr<ShaderProgram> smoothing_;
    GlVertexArray emptyVao_;
    glm::ivec2 window_{0}, size_{0};
    bool multisample_ = false, scale_ = false, postProcess_ = false;
};

} // namespace eng::render
