/*
 * Lends the 3D view a framebuffer to draw into and then brings the picture into the window, which
 * is framebuffer 0. A frame calls begin(), draws at the size it returns, then calls resolve(); the
 * flags and sizes begin() stores tell resolve() which copies to make. A buffer that cannot be made
 * drops its step instead of stopping the frame, and finished buffers are reused until their size,
 * sample count or kind changes.
 */
#include "scene_target.hpp"

#include <algorithm>
#include <cmath>

#include "shader_program.hpp"
#include "edge_smoothing_shader.hpp"

namespace eng::render {

// Defined here, where ShaderProgram is a complete type, because the unique_ptr to it must be able
// to delete it.
SceneTarget::SceneTarget() = default;
SceneTarget::~SceneTarget() = default;

bool SceneTarget::Buffers::make(glm::ivec2 wanted, int wantedSamples, bool readable) {
    if (fbo && wanted == size && wantedSamples == samples && readable == static_cast<bool>(colorTexture)) return true;
    size = wanted;
    samples = wantedSamples;
    fbo = makeFramebuffer();
    color.reset();
    colorTexture.reset();
    depth = makeRenderbuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
    if (readable) {
        colorTexture = makeTexture();
        glBindTexture(GL_TEXTURE_2D, colorTexture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture.get(), 0);
    } else {
        color = makeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, color.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.get());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, depth.get());
    // A sample count of 0 gives plain single-sample storage, which is what the depth beside a
    // colour texture needs.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // With no fbo the test at the top fails, so the next call tries again even at the same size.
    fbo.reset();
    return false;
}

glm::ivec2 SceneTarget::begin(glm::ivec2 windowSize, int samples, float renderScale, EdgeSmoothing smoothing) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    window_ = windowSize;
    const float scale = std::clamp(renderScale, 0.1f, 1.f);
    // A 1280x720 window at 0.5 gives 640x360; the floor of 1 keeps an empty window from asking for
    // empty buffers.
    size_ = glm::max(glm::ivec2(glm::round(glm::vec2(windowSize) * scale)), glm::ivec2(1));
    // Smoothing afterwards draws the view into a texture and scales it into the window in the
    // same pass.
    postProcess_ = samples > 1 && smoothing == EdgeSmoothing::PostProcess && smoothed_.make(size_, 0, true);
    if (postProcess_) {
        multisample_ = scale_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, smoothed_.fbo.get());
        return size_;
    }
    // Also reached when the post-process buffer could not be made: smoothing then falls back to
    // multisampling.
    samples = std::min(samples, static_cast<int>(most));
    scale_ = size_ != windowSize && scaled_.make(size_, 0);
    // Without a scaled buffer the view is drawn at window size, so that resolve() has nothing to
    // stretch.
    if (!scale_) size_ = windowSize;
    multisample_ = samples > 1 && multisampled_.make(size_, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample_ ? multisampled_.fbo.get() : scale_ ? scaled_.fbo.get() : 0);
    return size_;
}

void SceneTarget::drawSmoothed() {
    if (!smoothing_) {
        smoothing_ = std::make_unique<ShaderProgram>("edge smoothing", shaders::kFullScreenVertex, shaders::kEdgeSmoothingFragment);
        emptyVao_ = makeVertexArray();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.x, window_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    smoothing_->use();
    smoothing_->set("uScene", 0);
    // The step to the next texel of the drawn picture, not of the window: 1/640 across for a
    // 640-wide target.
    smoothing_->set("uTexel", glm::vec2(1.f) / glm::vec2(size_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, smoothed_.colorTexture.get());
    glBindVertexArray(emptyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneTarget::resolve() {
    if (postProcess_) {
        drawSmoothed();
        return;
    }
    if (multisample_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scale_ ? scaled_.fbo.get() : 0);
        // Resolving samples needs source and target rectangles of equal size, so any scaling waits
        // for the second blit.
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
