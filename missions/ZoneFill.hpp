#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

// The progress image of a zone the rider must wait in: it fills at kFillPerSecond of game time
// while the rider stays and empties when the rider leaves. The zone's first child is its
// marker, hidden while the rider is inside.
namespace zonefill {

inline constexpr float kFillPerSecond = 0.3f; // a full fill takes about 3.3 s
inline constexpr const char* kRiderTag = "Player";

// Arriving in the zone: empty image shown, marker hidden.
void enter(eng::Component& zone, const eng::ComponentRef<eng::Image>& image);
// One contact step in the zone while filling is allowed; true once the image is full.
bool fill(eng::Component& zone, const eng::ComponentRef<eng::Image>& image);
// Leaving the zone: image hidden and emptied, marker shown.
void leave(eng::Component& zone, const eng::ComponentRef<eng::Image>& image);
// Starting: image emptied and hidden.
void reset(eng::Component& zone, const eng::ComponentRef<eng::Image>& image);
// Points the vehicle's pointer arrow at `target` and shows it.
void pointArrowAt(eng::Component& asker, eng::GameObject& target);

} // namespace zonefill
