/*
 * Keeps each waiting screen once and works out afresh at each question whether one is showing.
 */
#include "play/ClockHolds.hpp"

#include <algorithm>

void ClockHolds::holdWhileActive(eng::GameObject& screen) {
    if (std::none_of(screens_.begin(), screens_.end(), [&](const eng::ObjectRef& s) { return s.get() == &screen; }))
        screens_.emplace_back(&screen);
}

bool ClockHolds::held() {
    // Screens that are gone must be dropped first, since the next line dereferences every entry
    // unchecked.
    std::erase_if(screens_, [](const eng::ObjectRef& s) { return !s; });
    return std::any_of(screens_.begin(), screens_.end(), [](const eng::ObjectRef& s) { return s->activeInHierarchy(); });
}
