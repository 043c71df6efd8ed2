#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/field_codec.hpp"
#include "engine/math.hpp"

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
class Canvas : public Component {};

class Text : public Component {
public:
    std::string text;
    Vec4 color{1.f};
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

class Slider : public Component {
public:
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

class Button : public Component {
public:
    bool interactable = true;
    std::vector<OperationBinding> onClick;
    std::vector<OperationBinding> onPointerDown; // the press begins (a held control)
    std::vector<OperationBinding> onPointerUp;   // the press ends
    std::vector<std::function<void()>> listeners;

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

} // namespace eng
