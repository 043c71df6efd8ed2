#pragma once

namespace skyshift {

// Steering keys are either held or not; a part steer is the key held on that share of the
// frames, spread evenly (the bike's steering eases towards the key, so it feels the average).
class SteerPulse {
public:
    enum class Key { None, Left, Right };

    // The key to hold this frame for `steer` from -1 (full left) to 1 (full right).
    Key next(float steer);
    void reset() { carried_ = 0.f; }

private:
    float carried_ = 0.f; // steer owed from earlier frames
};

} // namespace skyshift
