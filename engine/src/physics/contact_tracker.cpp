#include "contact_tracker.hpp"

namespace eng::physics_detail {

std::vector<ContactEvent> ContactTracker::advance(const StepContacts& now) {
    std::vector<ContactEvent> events;
    for (const PairKey& pair : overlapping_)
        if (!now.overlaps.contains(pair)) events.push_back({ContactKind::TriggerExit, pair, {}});
    for (const PairKey& pair : now.overlaps)
        if (!overlapping_.contains(pair)) events.push_back({ContactKind::TriggerEnter, pair, {}});
    for (const PairKey& pair : now.overlaps)
        if (overlapping_.contains(pair)) events.push_back({ContactKind::TriggerStay, pair, {}});
    overlapping_ = now.overlaps;

    // A pair stays in touch while Bullet keeps any contact point for it, but only a firm
    // point starts a new touch, so a body resting on the ground is not reported again.
    std::set<PairKey> touching;
    for (const auto& [pair, touch] : now.touches) {
        if (touching_.contains(pair)) {
            touching.insert(pair);
        } else if (touch.firm) {
            touching.insert(pair);
            events.push_back({ContactKind::CollisionEnter, pair, touch.info});
        }
    }
    touching_ = std::move(touching);
    return events;
}

void ContactTracker::forget(ColliderId id) {
    auto involves = [id](const PairKey& pair) { return pair.first == id || pair.second == id; };
    std::erase_if(overlapping_, involves);
    std::erase_if(touching_, involves);
}

} // namespace eng::physics_detail
