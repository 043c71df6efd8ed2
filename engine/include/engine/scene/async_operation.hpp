#pragma once

#include <functional>

namespace eng {

// Progress of work the engine does across frames (a background scene load, a download).
// Routines can wait for it with `co_await operation`.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    // Called on the main thread each frame a routine waits for the operation, before
    // isDone(): work that advances by polling (a download) moves on here.
    virtual void poll() {}
    bool isDone() const { return done_; }

    // Scene loads only: while false the load stops at progress 0.9 and the scene does not
    // replace the current one.
    bool allowSceneActivation = true;

    void setProgress(float p) { progress_ = p; }
    void finish() {
        progress_ = 1.f;
        done_ = true;
    }

private:
    float progress_ = 0.f;
    bool done_ = false;
};

} // namespace eng
