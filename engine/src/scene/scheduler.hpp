#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.hpp"

namespace eng {

class Component;
class Log;
class Time;

// Delayed calls (a registered operation by name, after game seconds) and routines: the share of
// a component's life that waits. Delayed calls survive deactivation and die with the
// component; routines end when their object is deactivated or destroyed.
class Scheduler {
public:
    enum class Phase { Update, EndOfFrame };

    Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleCall(Component& target, std::string operation, float seconds);
    // The calls that are due (game time), in the order they fall due. Calls scheduled while
    // these run wait for the next frame, even when already due.
    void runDelayedCalls();

    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    // Resumes the routines whose wait is over in this phase of the frame.
    void runRoutines(Phase phase);
    // Frees the frames of the routines still waiting, when the engine goes.
    void dropRoutines();

private:
    struct RoutineSlot {
        Routine::Handle handle;
        std::weak_ptr<Component> owner;
        const Component* ownerAddress = nullptr;
        std::uint64_t suspendedTick = 0;
        bool running = false;
        bool finished = false;
    };
    struct DelayedCall {
        std::weak_ptr<Component> target;
        std::string operation;
        double due = 0.0; // game time
        std::uint64_t sequence = 0;
    };
    void resume(RoutineSlot& slot, const Component& owner);

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<DelayedCall> delayedCalls_; // a heap, the next to fall due on top
    std::uint64_t nextSequence_ = 0;
    std::uint64_t phaseTick_ = 0;
};

} // namespace eng
