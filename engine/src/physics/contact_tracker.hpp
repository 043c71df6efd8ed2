#pragma once

#include <compare>
#include <map>
#include <set>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/contact_info.hpp"
#include "entry.hpp"

namespace eng::physics_detail {

// Two colliders, the lower id first.
struct PairKey {
    ColliderId first = 0;
    ColliderId second = 0;
    auto operator<=>(const PairKey&) const = default;
};

inline PairKey pairOf(ColliderId a, ColliderId b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

struct Touch {
    ContactInfo info;  // of the deepest point, seen from the pair's first collider
    float gap = 0.f;   // metres between the surfaces at that point; negative when they overlap
    bool firm = false; // close enough to count as a new contact
};

// What one step left in contact.
struct StepContacts {
    std::set<PairKey> overlaps; // a trigger and anything
    std::map<PairKey, Touch> touches; // two solid colliders
};

struct ContactEvent {
    ContactKind kind;
    PairKey pair;
    ContactInfo info; // for collisions, seen from the pair's first collider
};

// Remembers which pairs were in contact at the last step and turns each step's contacts into
// enter, stay and exit reports.
class ContactTracker {
public:
    // Exits first, then enters, then stays, then collision enters.
    std::vector<ContactEvent> advance(const StepContacts& now);
    // The collider left: its pairs end without a report.
    void forget(ColliderId id);

private:
    std::set<PairKey> overlapping_;
    std::set<PairKey> touching_;
};

} // namespace eng::physics_detail
