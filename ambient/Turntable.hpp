#pragma once

#include <cstddef>
#include <vector>

namespace eng {
class Engine;
class Transform;
} // namespace eng

class Rotate;

// Turns every started, active and enabled Rotate of the engine in one loop before the
// components' per-frame steps, in the order their own steps would come (a Rotate below another
// turns after it): ten thousand coins cost one pass over their data instead of ten thousand calls.
class Turntable {
public:
    explicit Turntable(eng::Engine& engine);
    ~Turntable();
    Turntable(const Turntable&) = delete;
    Turntable& operator=(const Turntable&) = delete;

    // The engine's turntable, made on first use.
    static Turntable& of(eng::Engine& engine);
    void add(Rotate& rotate);
    void remove(Rotate& rotate);

private:
    void turnAll();
    void tidy(); // drops the places of the removed, puts the added in order
    eng::Engine& engine_;
    int hook_ = 0;
    struct Turning {
        Rotate* rotate; // knows its place in the list
        const eng::Transform* transform;
    };
    std::vector<Turning> turning_; // a removed one leaves an empty place until the next turn
    bool untidy_ = false;
};
