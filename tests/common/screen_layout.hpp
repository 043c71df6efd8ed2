#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui_layout.hpp"

namespace eng {
class Camera;
class Engine;
} // namespace eng

namespace test {

// "/Root/Child/..." of a scene object.
std::string pathOf(const eng::GameObject& object);

// The bottom banner as the window places it (320x50 points at scale 1, centred at the bottom).
eng::ScreenBox bottomBanner(const eng::ScreenSpace& screen);

// What a player reads or presses: buttons, sliders and texts with something in them.
bool readOrPressed(const eng::UiElement& e);

// Where an element is drawn: a slider's handle reaches past its track's ends; a text fills its
// lines' height, centred in its box, and about 0.7 of its size per character along a line (a
// little more than the game's bold font takes), placed by its alignment.
eng::ScreenBox drawnBox(const eng::UiElement& e);

// The window sizes the interface must hold at: the usual one, a small one, a square one.
std::vector<eng::Vec2> layoutSizes();

enum class LayoutRule {
    CentreFree, // nothing drawn over the centre of what is read or pressed
    ApartFromEachOther, // and no two things to read or press touch; nothing drawn later overlaps them
};

// What the player cannot read or press as the interface is laid out on `screen`, one line each
// ("<path> lies under <path>", "... lies under the banner", "... touches ..."). Under a modal
// screen only what is inside it counts.
std::vector<std::string> layoutFaults(eng::Engine& engine, const eng::ScreenSpace& screen, LayoutRule rule);

// Where a world point shows on a screen of `size` pixels seen from the camera; none behind it.
std::optional<eng::Vec2> projectOnScreen(const eng::Camera& camera, eng::Vec3 world, eng::Vec2 size);

} // namespace test
