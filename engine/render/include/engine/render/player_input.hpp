#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui_focus.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_pointer.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Engine;
namespace render {
class InputBindings;
}

// The keyboard and the gamepads as the game sees them: SDL events become the engine's named
// inputs (held fully by keys and buttons, partly by sticks and triggers), hotkey buttons, the
// interface focus (Tab, arrows and the d-pad move it when no vehicle is driven; Enter and the
// pad's A press the focused button) and rebindings. Gamepads are opened as they are plugged
// in and let go when they leave. Losing the window's focus lets every input go and, unless
// the setting is off, presses pause.
class PlayerInput {
public:
    explicit PlayerInput(Engine& engine);
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    // Takes keyboard, gamepad and window-focus events; false for any other event.
    bool handle(const SDL_Event& event);
    void focusLost();
    // The screen the interface is laid out on, for moving the focus.
    void setScreen(const ScreenSpace& screen) { screen_ = screen; }
    // The mouse or a finger took over: the focus ring goes until the next key moves it.
    void clearFocus() { focus_.clear(); }
    // The focused button, for drawing it so; null when there is none.
    Button* focusedButton(const std::vector<UiElement>& elements) const;
    std::size_t gamepadCount() const { return pads_.size(); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::map<std::string, float> amounts; // what its axes hold
        std::set<std::string> buttons;        // inputs its buttons hold
    };

    void refreshBindings();
    void press(const std::string& input);
    void release(const std::string& input);
    bool navigate(int key, bool shift); // a key that moves or presses the focus
    bool drivingAVehicle() const;
    void padAdded(int deviceIndex);
    void padRemoved(int instanceId);
    void padAxis(int instanceId, int axis, int value);
    void applyAmount(const std::string& input);
    bool takeRebinding(const SDL_Event& event);

    Engine& engine_;
    std::unique_ptr<render::InputBindings> bindings_;
    std::uint64_t bindingsSeen_ = 0;
    HotkeyButtons hotkeys_;
    UiFocus focus_;
    ScreenSpace screen_;
    bool focusHeld_ = false; // Enter or A pressed the focused button
    std::string swapOffered_; // "key W", "pad a": taken; let go and pushed again for swapFor_, it swaps
    bool swapArmed_ = false;
    std::string swapFor_;
    std::map<int, Pad> pads_; // by joystick instance id
    bool ownsGamepadSystem_ = false;
};

} // namespace eng
