/*
 * Runs callables posted from other threads, in posting order, on the thread that calls runPending.
 */
#include "engine/scene/main_thread_queue.hpp"

#include <utility>

namespace eng {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out frees the lock, so work may post more for the next call.
        due.swap(pending_);
    }
    for (auto& work : due) work();
    return due.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace eng
