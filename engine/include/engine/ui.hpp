#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/field_codec.hpp"
#include "engine/math.hpp"
#include "engine/render_world.hpp"

namespace eng {

// A designer's link from a control to a registered operation of a component, e.g. a button
// that calls UIManagerObject.PauseGame on "/Canvas/Manager".
struct OperationBinding {
    ObjectRef target;
    std::string component;
    std::string operation;
    std::vector<std::string> args;

    // Calls the operation with `args`, followed by `extra` (a slider passes its value).
    void call(Log& log, const std::vector<std::string>& extra = {}) const;
};

template <> struct FieldCodec<OperationBinding> {
    static void read(const nlohmann::json& j, OperationBinding& v, ReadContext& ctx);
    static nlohmann::json write(const OperationBinding& v);
};

// Plain state of the user-interface toolkit; drawing reads it, the game writes it.
// Placement on screen is the ScreenRect of each object (screen_rect.hpp).
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280.f, 720.f}; // layout units; scaled to fit the screen
    int sortOrder = 0;                       // higher canvases draw over lower ones
    // Shown only while the object that carried this tag when the canvas came up is active
    // (a mission's panel that hides with the HUD); empty: always.
    std::string shownWithTag;

    bool shown() const;
    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Canvas> entry_;
    ObjectRef shownWith_;
};

class Text : public Component {
public:
    std::string text;
    Vec4 color{1.f};
    float fontSize = 28.f;          // layout units
    std::string alignment = "center"; // "left", "center" or "right", vertically centred
};

class Image : public Component {
public:
    SpriteRef sprite;
    Vec4 color{1.f};
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount); // kept within 0..1
    void awake() override { setFillAmount(fillAmount_); } // a scene file may set any number
    float fillAmount_ = 1.f;
};

// A slider's value runs along its rectangle: left to right, or bottom to top when vertical.
class Slider : public Component {
public:
    bool vertical = false;
    Vec4 trackColor{0.1f, 0.1f, 0.12f, 0.7f};
    Vec4 fillColor{0.3f, 0.7f, 1.f, 0.9f};
    Vec4 handleColor{1.f};
    float minValue = 0.f;
    float maxValue = 1.f;
    std::vector<OperationBinding> onValueChanged;
    std::vector<std::function<void(float)>> listeners;

    float value() const { return value_; }
    void setValue(float value); // clamps, then notifies when the value changed
    void setValueWithoutNotify(float value);
    void awake() override { setValueWithoutNotify(value_); } // a scene file may set any number
    float value_ = 0.f;
};

// Its children are drawn and pressed only inside this object's rectangle: the viewport of a
// scrolling list.
class RectMask : public Component {};

// A stretch of the screen that a finger or the mouse swipes across sideways, e.g. to browse a
// showroom. It takes the presses that land on it, as an image does, and draws nothing.
class SwipeArea : public Component {
public:
    float minDistance = 80.f; // layout units of sideways travel that make a swipe
    std::vector<OperationBinding> onSwipeLeft;
    std::vector<OperationBinding> onSwipeRight;

    // A press that travelled `units` sideways (negative: to the left) and came up; whether it
    // was a swipe.
    bool swipe(float units);
};

class Button : public Component {
public:
    bool interactable = true;
    Vec4 normalColor{0.16f, 0.18f, 0.24f, 0.85f};
    Vec4 pressedColor{0.35f, 0.55f, 0.9f, 0.95f};
    Vec4 disabledColor{0.3f, 0.3f, 0.3f, 0.5f};
    // A named input ("fly", "pause", "submit", "boost") that holds this button while it is
    // pressed and clicks it when released; the window's keys and gamepad buttons press inputs.
    // Several are separated by commas ("pause,submit").
    std::string hotkey;
    std::vector<OperationBinding> onClick;
    std::vector<OperationBinding> onPointerDown; // the press begins (a held control)
    std::vector<OperationBinding> onPointerUp;   // the press ends
    std::vector<std::function<void()>> listeners;

    bool hasHotkey(std::string_view input) const;
    void addListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void removeAllListeners() { listeners.clear(); }
    // A player's press: does nothing unless the button is active, enabled and interactable.
    bool click();
    // A press held down and let go. Down needs an active, enabled, interactable button; up
    // ends a press that is held. A held button that is switched off is let go, so what it
    // started (e.g. a boost) ends with it.
    bool pointerDown();
    bool pointerUp();
    bool pressed() const { return pressed_; }
    void onDisable() override;

private:
    bool pressed_ = false;
};

// A screen that holds the keyboard and gamepad focus while it is shown (a dialog, a tutorial,
// the pause menu): Tab, the arrows and the d-pad move only among the buttons inside the
// topmost one, and Enter presses none behind it.
class Modal : public Component {};

} // namespace eng
