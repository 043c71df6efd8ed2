/*
 * Turns ad kinds and errors into text and passes notices to the handlers of an event. A mutex
 * guards the handler list, so one thread can add a handler while another emits.
 */
#include "engine/ads/ad_notice.hpp"

namespace eng::ads {

std::string_view toString(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    return "banner";
}

std::string AdError::toString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

AdEvent& AdEvent::operator+=(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
    return *this;
}

void AdEvent::emit(const AdNotice& notice) const {
    // Calling from a copy leaves the mutex free, so a handler may add another one, which is first
    // called by the next emit.
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = handlers_;
    }
    for (const auto& handler : handlers) handler(notice);
}

std::size_t AdEvent::handlerCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
}

} // namespace eng::ads
