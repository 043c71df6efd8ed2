/*
 * Chooses the framebuffer for the 3D view and copies the result to the window. begin comes before
 * drawing, resolve after it, and the flags begin sets decide which copies resolve makes:
 * multisampled to scaled or window, then scaled to window. A buffer that cannot be made drops its
 * step and the frame goes on without it.
 */
#include "scene_target.hpp"

#include <algorithm>
#include <cmath>

namespace eng::render {

// Reuses the buffers while size and sample count match. After a failure fbo is reset, so the next
// call tries again instead of taking the early return.
bool SceneTarget::Buffers::make(glm::ivec2 wanted, int wantedSamples) {
    if (fbo && wanted == size && wantedSamples == samples) return true;
    size = wanted;
    samples = wantedSamples;
    fbo = makeFramebuffer();
    color = makeRenderbuffer();
    depth = makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, color.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    fbo.reset();
    return false;
}

glm::ivec2 SceneTarget::begin(glm::ivec2 windowSize, int samples, float renderScale) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    window_ = windowSize;
    const float scale = std::clamp(renderScale, 0.1f, 1.f);
    // 1280 x 720 at 0.75 gives 960 x 540; a tiny window still gets one pixel.
    size_ = glm::max(glm::ivec2(glm::round(glm::vec2(windowSize) * scale)), glm::ivec2(1));
    scale_ = size_ != windowSize && scaled_.make(size_, 0);
    if (!scale_) size_ = windowSize;
    multisample_ = samples > 1 && multisampled_.make(size_, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample_ ? multisampled_.fbo.get() : scale_ ? scaled_.fbo.get() : 0);
    return size_;
}

void SceneTarget::resolve() {
    if (multisample_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scale_ ? scaled_.fbo.get() : 0);
        // A multisample blit cannot scale, so both rectangles are equal and scaling is left to the
        // second blit.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (scale_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.fbo.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.x, window_.y);
}

} // namespace eng::render
