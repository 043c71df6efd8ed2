#pragma once

#include <cstdint>

namespace eng {

// The engine's clocks. Game time advances by the real frame time times the time scale;
// real time does not stop. Inside a fixed physics step deltaTime() is the fixed step.
class Time {
public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; } // seconds of game time
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }                    // seconds of real time
    double time() const { return time_; }                                             // game seconds since start
    double realtime() const { return realtime_; }                                     // real seconds since start
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; } // seconds of game time per physics step
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.f ? seconds : fixedDeltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    float timeScale_ = 1.f;
    float fixedDeltaTime_ = 0.02f;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace eng
