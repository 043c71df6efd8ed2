#pragma once

#include <vector>

#include "engine/math.hpp"

namespace eng {

class Button;
class Engine;
class GameObject;
class Image;
class RectMask;
class Slider;
class SwipeArea;
class Text;

// A rectangle in screen pixels, y downwards.
struct ScreenBox {
    Vec2 min{0.f};
    Vec2 max{0.f};
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The screen the interface is laid out on: its size in pixels and the part of it that is
// safe from notches and rounded corners (the whole screen on a desktop).
struct ScreenSpace {
    Vec2 size{1280.f, 720.f};
    ScreenBox safeArea{{0.f, 0.f}, {1280.f, 720.f}};
};

// Where nothing is clipped.
inline constexpr ScreenBox kNoClip{{-1e9f, -1e9f}, {1e9f, 1e9f}};

// One visible UI object, placed; in drawing order (later ones over earlier ones).
struct UiElement {
    GameObject* object = nullptr;
    ScreenBox box;
    ScreenBox clip = kNoClip; // drawn and pressed only inside it (the RectMasks above it)
    float scale = 1.f; // screen pixels per layout unit
    RectMask* mask = nullptr; // this object clips its children
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    SwipeArea* swipe = nullptr;
};

// Lays out every active canvas of the scene: the same boxes are drawn and pressed.
std::vector<UiElement> layOutInterface(Engine& engine, const ScreenSpace& screen);

// The element a press at `point` lands on: the topmost one with a button, a slider, a swipe
// area or an image (an image blocks what lies beneath it) inside its clip, or null.
const UiElement* elementAt(const std::vector<UiElement>& elements, Vec2 point);

// The topmost modal screen shown (the last one drawn, see Modal), or null.
const GameObject* topModal(const std::vector<UiElement>& elements);

// Whether a press at the element's centre lands on it or on something drawn inside it (a
// button's icon), rather than on another element over it.
bool uncovered(const std::vector<UiElement>& elements, const UiElement& element);

// The slider value a pointer at `point` means on that slider's box.
float sliderValueAt(const Slider& slider, const ScreenBox& box, Vec2 point);

} // namespace eng
