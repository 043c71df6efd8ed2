#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Work that other threads hand to the main thread. Any thread may post; the engine runs the
// posted work at the start of each frame, in the order it was posted (see Engine::step).
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Main thread only: runs the work posted before this call. Work posted while it runs, also
    // by the work itself, waits for the next call. Returns how many were run.
    std::size_t runPending();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace eng
