/*
 * Keeps one list of short timed messages per engine, created on first use. Each message is stamped
 * with real time, and every query filters by the current real time, leaving expired messages in
 * the list.
 */
#include "engine/platform/toasts.hpp"

#include <memory>

#include "engine/engine.hpp"

namespace eng {

Toasts& Toasts::of(Engine& engine) {
    if (Toasts* installed = engine.service<Toasts>()) return *installed;
    auto made = std::make_shared<Toasts>(engine);
    Toasts& ref = *made;
    engine.setService<Toasts>(std::move(made));
    return ref;
}

void Toasts::show(std::string text, double seconds) {
    engine_.log().info("toast: " + text);
    toasts_.push_back({std::move(text), engine_.time().realtime(), seconds});
}

std::vector<Toasts::Toast> Toasts::visible() const {
    std::vector<Toast> now;
    const double realtime = engine_.time().realtime();
    for (const auto& toast : toasts_)
        if (toast.visibleAt(realtime)) now.push_back(toast);
    return now;
}

} // namespace eng
