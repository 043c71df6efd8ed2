/*
 * Holds work that components have put off: named operations to run after some game time, kept in a
 * heap, and coroutines to resume once their wait is over. Both refer to their component weakly, so
 * waiting work does not keep it alive. A routine runs its first stretch inside startRoutine; later
 * ones come from runRoutines, which also frees the frames of finished routines at the end of its
 * pass. stopRoutines only marks slots, so a routine may stop its own component's routines while it
 * runs.
 */
#include "scheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

namespace {
// Orders the pending calls as a heap whose top falls due first (ties: scheduled first).
struct FallsDueLater {
    // The standard heap functions put the greatest element in front, so falling due later has to
    // count as less: of calls due at 2.0, 1.5 and 1.5, the front is the 1.5 with the lower
    // sequence.
    template <class Call> bool operator()(const Call& a, const Call& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};
} // namespace

void Scheduler::scheduleCall(Component& target, std::string operation, float seconds) {
    // Unknown names are refused here because runDelayedCalls uses the looked-up operation without
    // checking it.
    if (!target.type().operation(operation)) {
        log_.error(target.typeName() + " has no operation '" + operation + "' to call later");
        return;
    }
    delayedCalls_.push_back({target.weak_from_this(), std::move(operation), time_.time() + seconds, nextSequence_++});
    std::push_heap(delayedCalls_.begin(), delayedCalls_.end(), FallsDueLater{});
}

void Scheduler::runDelayedCalls() {
    // The due calls leave the heap before the first one runs, as an operation may itself push to
    // the heap through scheduleCall.
    std::vector<DelayedCall> due;
    while (!delayedCalls_.empty() && delayedCalls_.front().due <= time_.time()) {
        std::pop_heap(delayedCalls_.begin(), delayedCalls_.end(), FallsDueLater{});
        due.push_back(std::move(delayedCalls_.back()));
        delayedCalls_.pop_back();
    }
    for (const auto& call : due) {
        auto target = call.target.lock();
        if (!target || target->destroyed_) continue;
        try {
            target->type().operation(call.operation)->call(*target, {});
        } catch (const FieldError& e) {
            log_.error(target->typeName() + "." + call.operation + ": " + e.what());
        }
    }
}

void Scheduler::startRoutine(Component& owner, Routine routine) {
    // From here this function owns the coroutine frame: each way out must destroy it or leave it
    // in a slot.
    Routine::Handle handle = routine.release();
    if (!handle) return;
    if (owner.destroyed_ || !owner.object_->inWorld() || !owner.object_->activeInHierarchy()) {
        log_.warning("a routine of " + owner.typeName() + " cannot start: " + owner.object_->path() + " is inactive");
        handle.destroy();
        return;
    }
    // Lets stopRoutines skip the scan for components that never started a routine.
    owner.hadRoutines_ = true;
    auto slot = std::make_unique<RoutineSlot>();
    slot->handle = handle;
    slot->owner = owner.weak_from_this();
    slot->ownerAddress = &owner;
    RoutineSlot& ref = *slot;
    routines_.push_back(std::move(slot));
    resume(ref, owner);
}

void Scheduler::resume(RoutineSlot& slot, const Component& owner) {
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    // A routine started or resumed during pass 7 is stamped 7, and runRoutines skips it until pass
    // 8, so it cannot be resumed twice in one pass.
    slot.suspendedTick = phaseTick_;
    auto& promise = slot.handle.promise();
    if (slot.handle.done()) {
        slot.finished = true;
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                log_.error("a routine of " + owner.typeName() + " on " + owner.gameObject().path() + " failed: " + e.what());
            }
        }
        return;
    }
    auto& wait = promise.wait;
    // Waits count from the moment of suspension: at game time 10, a wait of 2 seconds ends at 12.
    if (wait.kind == RoutineWait::Kind::GameSeconds) wait.until = time_.time() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = time_.realtime() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::NextFrame) wait.frame = time_.frameCount();
}

void Scheduler::stopRoutines(const Component& owner) {
    if (!owner.hadRoutines_) return;
    for (auto& slot : routines_)
        if (slot->ownerAddress == &owner) slot->finished = true;
}

void Scheduler::runRoutines(Phase phase) {
    const std::uint64_t tick = ++phaseTick_;
    // The size is read again each time round because a resumed routine can start others, which
    // adds slots to the vector.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& slot = *routines_[i];
        if (slot.finished || slot.suspendedTick >= tick) continue;
        auto owner = slot.owner.lock();
        if (!owner || owner->destroyed_) {
            slot.finished = true;
            continue;
        }
        auto& wait = slot.handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
        case RoutineWait::Kind::EndOfFrame: ready = phase == Phase::EndOfFrame; break;
        case RoutineWait::Kind::None: ready = phase == Phase::Update; break;
        case RoutineWait::Kind::GameSeconds: ready = phase == Phase::Update && time_.time() >= wait.until; break;
        case RoutineWait::Kind::RealSeconds: ready = phase == Phase::Update && time_.realtime() >= wait.until; break;
        case RoutineWait::Kind::NextFrame: ready = phase == Phase::Update && time_.frameCount() > wait.frame; break;
        case RoutineWait::Kind::Async:
            // Only the Update phase polls, and a wait without an operation is over at the next
            // Update.
            if (phase == Phase::Update && wait.operation) wait.operation->poll();
            ready = phase == Phase::Update && (!wait.operation || wait.operation->isDone());
            break;
        case RoutineWait::Kind::Until: ready = phase == Phase::Update && (!wait.condition || wait.condition()); break;
        }
        if (ready) resume(slot, *owner); // slots live on the heap: starting routines here moves none
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& slot) {
        // A coroutine must be suspended when its frame is destroyed, so a slot that is still
        // running stays for a later pass.
        if (!slot->finished || slot->running) return false;
        slot->handle.destroy();
        return true;
    });
}

// Does not look at `running`, so it must not be called from inside a routine.
void Scheduler::dropRoutines() {
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
    routines_.clear();
}

} // namespace eng
