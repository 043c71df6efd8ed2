/*
 * Keeps a sorted list of components for each per-frame step, and a queue of those still to be
 * started. stateChanged queues a component for start(), then lists it under the steps it has once
 * it is started and enabled. Outside a walk, newcomers wait in `joining` until prepare merges
 * them; those that stop are only marked, so stateChanged removes nothing under a running walk.
 */
#include "step_lists.hpp"

#include <algorithm>

#include "engine/scene/type_registry.hpp"

namespace eng {

namespace {
// Must follow the order of StepLists::Which, which indexes this table and steps_ alike.
constexpr std::uint8_t kListSteps[] = {kUpdateStep, kLateUpdateStep, kFixedUpdateStep};
} // namespace

// Execution order of the type, then creation.
bool StepLists::runsBefore(const Component* a, const Component* b) {
    if (a->type_->executionOrder != b->type_->executionOrder) return a->type_->executionOrder < b->type_->executionOrder;
    return a->sequence_ < b->sequence_;
}

void StepLists::stateChanged(Component& c) {
    if (!c.started_ && c.enableDelivered_ && !c.destroyed_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    const bool stepping = c.started_ && c.enableDelivered_ && !c.destroyed_;
    if (c.destroyed_ && (c.listedIn_ || c.startQueued_)) purge_ = true;
    if (stepping == c.stepping_) return;
    c.stepping_ = stepping;
    for (int i = 0; i < kCount; ++i) {
        const std::uint8_t bit = kListSteps[i];
        if (!(c.steps_ & bit)) continue;
        Dispatch& d = steps_[i];
        if (!stepping) {
            // The pointer stays in the list until prepare or purge removes it; until then the walk
            // passes over it by its stepping_ flag.
            if (c.listedIn_ & bit) d.stale = true;
            continue;
        }
        if (c.listedIn_ & bit) continue; // still listed: the walk sees it again
        c.listedIn_ |= bit;
        if (!d.walking) {
            d.joining.push_back(&c);
            continue;
        }
        // Switched on during the walk: it steps this time if it comes after the one stepping now.
        const auto at = std::upper_bound(d.list.begin(), d.list.end(), &c, runsBefore);
        const auto index = static_cast<std::size_t>(at - d.list.begin());
        d.list.insert(at, &c);
        // With the cursor at 3, an insertion at 3 or before pushes the current component to 4, so
        // the cursor follows and does not step it twice; an insertion at 4 is stepped next.
        if (index <= d.cursor) ++d.cursor;
    }
}

void StepLists::prepare(Which which) {
    Dispatch& d = steps_[which];
    const std::uint8_t bit = kListSteps[which];
    auto leaves = [bit](Component* c) {
        if (c->stepping_) return false;
        // Clearing the bit as the component is removed lets stateChanged list it again later.
        c->listedIn_ &= static_cast<std::uint8_t>(~bit);
        return true;
    };
    if (d.stale) {
        std::erase_if(d.list, leaves);
        d.stale = false;
    }
    if (d.joining.empty()) return;
    std::erase_if(d.joining, leaves);
    std::sort(d.joining.begin(), d.joining.end(), runsBefore);
    const auto middle = static_cast<std::ptrdiff_t>(d.list.size());
    d.list.insert(d.list.end(), d.joining.begin(), d.joining.end());
    // Both halves are sorted already, so merging is enough.
    std::inplace_merge(d.list.begin(), d.list.begin() + middle, d.list.end(), runsBefore);
    d.joining.clear();
}

void StepLists::purge() {
    if (!purge_) return;
    purge_ = false;
    auto destroyed = [](const Component* c) { return c->destroyed_; };
    for (Dispatch& d : steps_) {
        std::erase_if(d.list, destroyed);
        std::erase_if(d.joining, destroyed);
    }
    std::erase_if(startQueue_, destroyed);
}

void StepLists::runStartPass() {
    // The limit keeps start() calls that go on activating new components from holding up the frame
    // forever; what is left stays queued for the next call.
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        std::vector<Component*> queued;
        queued.swap(startQueue_);
        std::vector<Component*> starting;
        for (Component* c : queued) {
            if (c->started_ || c->destroyed_ || !c->enableDelivered_) c->startQueued_ = false;
            else if (c->awoken_ && c->isActiveAndEnabled()) starting.push_back(c);
            else startQueue_.push_back(c); // its object was switched off without telling it
        }
        if (starting.empty()) return;
        std::sort(starting.begin(), starting.end(), runsBefore);
        for (Component* c : starting) {
            c->startQueued_ = false;
            // Asked again because an earlier start() in this pass may have switched the component
            // off.
            if (!c->started_ && c->isActiveAndEnabled()) {
                // Set before the call, so a state change inside start() does not queue the
                // component again.
                c->started_ = true;
                c->start();
            }
            stateChanged(*c);
        }
    }
}

} // namespace eng
