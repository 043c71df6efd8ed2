#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"

namespace eng {

// The components that get each per-frame step (update, late update, the physics step), in
// execution order, and those waiting for their start-up: the share of a component's life from
// start() to its last per-frame step.
class StepLists {
public:
    enum Which { kUpdate, kLateUpdate, kFixedUpdate, kCount };

    // The component's place in the creation order, which ties the execution order.
    void enter(Component& component) { component.sequence_ = nextSequence_++; }
    // Follows a change of the component's state: queued for start-up, joining or leaving the
    // lists. Components join and leave as they start, are enabled, activated or destroyed; a
    // walk sees the changes made during it the way a walk over a copy taken at its start
    // would, plus what was switched back on ahead of it.
    void stateChanged(Component& component);
    // Start-up of every active, enabled component not started yet, repeated until none is
    // left, so that objects activated by a start-up start in the same frame.
    void runStartPass();
    template <class F> void walk(Which which, F&& step);
    // Destroyed components leave the lists before they are freed.
    void purge();
    // An object was switched off after it was destroyed, without telling its components:
    // until destroyed objects have left, each walk also asks whether a component is active.
    void checkActivityEachStep(bool check) { exactSteps_ = check; }

    static bool runsBefore(const Component* a, const Component* b);

private:
    struct Dispatch {
        std::vector<Component*> list;    // may hold components that stopped stepping since
        std::vector<Component*> joining; // to merge into `list` before the next walk
        std::size_t cursor = 0;
        bool walking = false;
        bool stale = false; // some of `list` stopped stepping
    };
    void prepare(Which which);

    Dispatch steps_[kCount];
    std::vector<Component*> startQueue_; // enabled and active, not started yet
    bool purge_ = false;
    bool exactSteps_ = false;
    std::uint64_t nextSequence_ = 0;
};

namespace detail {
// Components live wherever their objects were allocated: asking for the next ones early keeps
// the walk from waiting on memory at each call.
inline constexpr std::size_t kStepLookAhead = 8;
} // namespace detail

template <class F> void StepLists::walk(Which which, F&& step) {
    prepare(which);
    Dispatch& d = steps_[which];
    struct Walking {
        Dispatch& d;
        explicit Walking(Dispatch& dispatch) : d(dispatch) { d.walking = true; }
        ~Walking() { d.walking = false; }
    } walking(d);
    if (exactSteps_) {
        for (d.cursor = 0; d.cursor < d.list.size(); ++d.cursor)
            if (Component* c = d.list[d.cursor]; c->stepping_ && c->isActiveAndEnabled()) step(*c);
        return;
    }
    for (d.cursor = 0; d.cursor < d.list.size(); ++d.cursor) {
        if (d.cursor + detail::kStepLookAhead < d.list.size()) __builtin_prefetch(d.list[d.cursor + detail::kStepLookAhead]);
        if (Component* c = d.list[d.cursor]; c->stepping_) step(*c);
    }
}

} // namespace eng
