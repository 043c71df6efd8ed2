#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/operation_binding.hpp"

namespace eng {

class Button : public Component {
public:
    static void reflect(TypeRegistry& types);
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

} // namespace eng
