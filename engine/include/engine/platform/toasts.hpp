#pragma once

#include <string>
#include <vector>

namespace eng {

class Engine;

// Short player messages outside the game's screens, shown for a while without blocking
// anything. Display times count real seconds, so a toast fades also while the game stands still.
class Toasts {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;

    struct Toast {
        std::string text;
        double shownAt = 0.0; // real seconds since the engine started
        double seconds = kShortSeconds;
        bool visibleAt(double realtime) const { return realtime >= shownAt && realtime < shownAt + seconds; }
    };

    explicit Toasts(Engine& engine) : engine_(engine) {}
    // The engine's toast service, installed on first use.
    static Toasts& of(Engine& engine);

    void show(std::string text, double seconds = kShortSeconds);
    // Every toast of this run, oldest first; the renderer draws those visible now.
    const std::vector<Toast>& all() const { return toasts_; }
    std::vector<Toast> visible() const;

private:
    Engine& engine_;
    std::vector<Toast> toasts_;
};

} // namespace eng
