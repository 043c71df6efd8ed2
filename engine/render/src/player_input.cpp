/*
 * Turns SDL key, gamepad and window events into named inputs, which go to the engine's Input and
 * to the hotkeys, and into moves of the UI focus. handle() is the way in: a key or button push is
 * offered first to a waiting rebinding, then to focus navigation, and what both decline reaches
 * the bindings. Each open pad keeps the inputs its axes and buttons hold, so they can be let go
 * when it is unplugged or the window loses focus. The bindings are rebuilt whenever Input's
 * revision differs from the one last seen.
 */
#include "engine/render/player_input.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <SDL.h>

#include "engine/control_names.hpp"
#include "engine/engine.hpp"
#include "engine/input_settings.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"
#include "input_bindings.hpp"

namespace eng {

namespace {

// An analog control presses a hotkey button once it is pushed this far, and lets it go below
// the second (so a trigger resting near the line does not chatter).
constexpr float kAxisPress = 0.5f;
constexpr float kAxisLetGo = 0.3f;
constexpr int kRebindTravel = 16384; // half way: a stick pushed on purpose, not resting off centre

// Community mapping files (SDL's gamecontrollerdb.txt format) for pads SDL does not know.
void loadMappings(Engine& engine) {
    // A pad listed in both files ends up with the data folder's mapping, since SDL replaces an
    // earlier one for the same pad.
    for (const auto& folder : {engine.content().root(), engine.dataDir()}) {
        // An empty folder would make the path relative to the working directory.
        if (folder.empty()) continue;
        const auto file = folder / "gamecontrollerdb.txt";
        // With an error code, a missing or unreadable folder gives false here instead of an
        // exception.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
        if (added < 0) engine.log().warning("gamepad mappings " + file.string() + ": " + SDL_GetError());
        else engine.log().info("gamepad mappings " + file.string() + ": " + std::to_string(added) + " added");
    }
}

} // namespace

PlayerInput::PlayerInput(Engine& engine) : engine_(engine), hotkeys_(engine), focus_(engine) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        // True only when this object started the subsystem, so the destructor shuts down no more
        // than was started here. A failure is only logged: keys work without gamepads.
        ownsGamepadSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!ownsGamepadSystem_) engine.log().warning(std::string("gamepads unavailable: ") + SDL_GetError());
    }
    loadMappings(engine);
    refreshBindings();
}

PlayerInput::~PlayerInput() {
    // Controllers are closed while the subsystem still runs; after the quit their pointers would
    // no longer be valid.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (ownsGamepadSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PlayerInput::refreshBindings() {
    bindings_ = std::make_unique<render::InputBindings>(engine_.prefs());
    bindingsSeen_ = engine_.input().bindingsRevision();
}

// Returns true when the event was dealt with here, false for kinds the caller may still want.
bool PlayerInput::handle(const SDL_Event& event) {
    if (engine_.input().bindingsRevision() != bindingsSeen_) refreshBindings();
    if (event.type == SDL_KEYDOWN) engine_.input().setGamepadInUse(false);
    if (event.type == SDL_CONTROLLERBUTTONDOWN ||
        (event.type == SDL_CONTROLLERAXISMOTION && std::abs(static_cast<int>(event.caxis.value)) >= kRebindTravel))
        engine_.input().setGamepadInUse(true);
    switch (event.type) {
    case SDL_KEYDOWN: {
        // While a rebinding waits for a control, a push must bind and not also act in the game.
        if (takeRebinding(event)) return true;
        const SDL_Keycode key = event.key.keysym.sym;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (event.key.repeat && enter) return true; // held down: one press, as a held button
        if (navigate(key, (event.key.keysym.mod & KMOD_SHIFT) != 0)) return true; // moves repeat
        // Past navigate() a repeat is swallowed, so a held key presses its inputs once.
        if (event.key.repeat) return true;
        for (const auto& input : bindings_->forKey(key)) press(input);
        return true;
    }
    case SDL_KEYUP: {
        // The result is not used: the key-up goes on to release(), so an input pressed before the
        // rebinding began does not stay down.
        takeRebinding(event); // a control offered for a swap is let go
        const SDL_Keycode key = event.key.keysym.sym;
        // focusHeld_ tells an Enter that pressed a focused button from one that pressed bound
        // inputs, so each is let go where it was pressed.
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && focusHeld_) {
            focusHeld_ = false;
            focus_.release();
            return true;
        }
        for (const auto& input : bindings_->forKey(key)) release(input);
        return true;
    }
    // SDL gives a device index when a pad is added and an instance id when it goes; the two are
    // not interchangeable.
    case SDL_CONTROLLERDEVICEADDED: padAdded(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN: {
        if (takeRebinding(event)) return true;
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        constexpr std::pair<SDL_GameControllerButton, SDL_Keycode> kAsKeys[] = {
            {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
            {SDL_CONTROLLER_BUTTON_A, SDLK_RETURN},
        };
        // A button that navigate() declines, such as the D-pad while driving, falls through to its
        // bindings.
        for (auto [padButton, key] : kAsKeys)
            if (button == padButton && navigate(key, false)) return true;
        for (const auto& input : bindings_->forPadButton(button)) {
            if (auto pad = pads_.find(event.cbutton.which); pad != pads_.end()) pad->second.buttons.insert(input);
            press(input);
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONUP: {
        takeRebinding(event);
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        if (button == SDL_CONTROLLER_BUTTON_A && focusHeld_) {
            focusHeld_ = false;
            focus_.release();
            return true;
        }
        for (const auto& input : bindings_->forPadButton(button)) {
            if (auto pad = pads_.find(event.cbutton.which); pad != pads_.end()) pad->second.buttons.erase(input);
            release(input);
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        // takeRebinding() returns false below half travel, so the way back to rest still lowers
        // the input's amount while a rebinding waits.
        if (!takeRebinding(event)) padAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
        focusLost();
        return true;
    default: return false;
    }
}

void PlayerInput::press(const std::string& input) {
    engine_.input().press(input);
    hotkeys_.press(input);
}

void PlayerInput::release(const std::string& input) {
    engine_.input().release(input);
    hotkeys_.release(input);
}

void PlayerInput::focusLost() {
    // Nothing stays held while the player is away, and letting go clicks nothing.
    hotkeys_.cancel();
    focus_.clear();
    focusHeld_ = false;
    engine_.input().releaseAll();
    // The pads stay open and only what they held is forgotten: a stick still pushed counts again
    // with its next motion event.
    for (auto& [id, pad] : pads_) {
        pad.amounts.clear();
        pad.buttons.clear();
    }
    if (engine_.input().bindingWanted().size()) engine_.input().stopListening();
    if (engine_.prefs().getInt(kPauseOnFocusLossSetting.key, kPauseOnFocusLossSetting.defaultValue) != 0) {
        // Sent after cancel(), so that this press is not among those dropped there. It goes to the
        // hotkeys alone; Input sees no press.
        hotkeys_.press("pause", HotkeyButtons::Reach::EvenBehindADialog);
        hotkeys_.release("pause");
    }
}

// False without the service, without a vehicle, with an inactive one, or while the time scale is
// zero, so in a paused game the arrows move the focus.
bool PlayerInput::drivingAVehicle() const {
    auto* hooks = engine_.service<VehicleKitHooks>();
    GameObject* vehicle = hooks ? hooks->playerVehicle() : nullptr;
    return vehicle && vehicle->activeInHierarchy() && engine_.time().timeScale() > 0.f;
}

// Tells whether the focus used the key. Tab and Enter come before the driving check and arrows
// after it, so only the arrows are given up to the bindings while driving.
bool PlayerInput::navigate(int key, bool shift) {
    using Move = UiFocus::Move;
    switch (key) {
    case SDLK_TAB: focus_.move(shift ? Move::Previous : Move::Next, screen_); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!focus_.press(screen_)) return false;
        focusHeld_ = true;
        return true;
    default: break;
    }
    if (drivingAVehicle()) return false;
    switch (key) {
    case SDLK_UP: focus_.move(Move::Up, screen_); break;
    case SDLK_DOWN: focus_.move(Move::Down, screen_); break;
    case SDLK_LEFT: focus_.move(Move::Left, screen_); break;
    case SDLK_RIGHT: focus_.move(Move::Right, screen_); break;
    default: return false;
    }
    return true;
}

Button* PlayerInput::focusedButton(const std::vector<UiElement>& elements) const { return focus_.focused(elements); }

void PlayerInput::padAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine_.log().warning(std::string("gamepad ") + std::to_string(deviceIndex) + " cannot be opened: " + SDL_GetError());
        return;
    }
    // pads_ is keyed by instance id, which later events carry; a device index can shift as pads
    // come and go.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) { // SDL announces pads present at start-up once more
        // Opening a controller twice raises its reference count, so this close balances the second
        // open and leaves the first one usable.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    engine_.log().info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void PlayerInput::padRemoved(int instanceId) {
    const auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    // What the pad held is taken out and the pad erased before applyAmount() runs; otherwise the
    // maximum taken there would still count the lost pad.
    std::vector<std::string> held;
    for (const auto& [input, amount] : it->second.amounts) held.push_back(input);
    const std::set<std::string> buttons = std::move(it->second.buttons);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    for (const auto& input : held) applyAmount(input);
    // Its buttons cannot come up any more: what they held is let go, clicking nothing.
    for (const auto& input : buttons) engine_.input().release(input);
    // Only a pad that held a button cancels, so unplugging an idle one does not disturb a press
    // under way elsewhere.
    if (!buttons.empty()) hotkeys_.cancel();
    engine_.log().info("gamepad disconnected");
}

void PlayerInput::padAxis(int instanceId, int axis, int value) {
    const auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    for (const auto& use : bindings_->forPadAxis(static_cast<SDL_GameControllerAxis>(axis))) {
        it->second.amounts[use.input] = render::axisAmount(value, use.sign);
        applyAmount(use.input);
    }
}

// An input held by several pads' axes counts as far as the furthest pushed.
void PlayerInput::applyAmount(const std::string& input) {
    // Stays zero when no pad holds the input, which is how removing the last such pad brings the
    // amount back to rest.
    float amount = 0.f;
    for (const auto& [id, pad] : pads_)
        if (auto a = pad.amounts.find(input); a != pad.amounts.end()) amount = std::max(amount, a->second);
    const bool was = engine_.input().value(input) >= kAxisPress;
    engine_.input().setAmount(input, amount);
    if (!was && amount >= kAxisPress) hotkeys_.press(input);
    else if (was && amount < kAxisLetGo) hotkeys_.release(input);
}

// Returns true when it used the event. A free control is bound at its first push. A taken one is
// offered: swapOffered_ keeps the control, swapFor_ the input it is for, swapArmed_ whether it was
// let go since. Say F belongs to another input: the first push stores "key F", its repeats are
// swallowed, the key-up arms it, and the next push swaps.
bool PlayerInput::takeRebinding(const SDL_Event& event) {
    Input& input = engine_.input();
    const std::string wanted = input.bindingWanted();
    if (wanted.empty()) return false;
    // The control the event pushes or lets go, as the bindings store it.
    std::string control;
    bool pad = false;
    bool pushed = false;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) { // changes nothing
            swapOffered_.clear();
            input.stopListening();
            return true;
        }
        control = SDL_GetKeyName(event.key.keysym.sym);
        pushed = event.type == SDL_KEYDOWN;
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        control = render::InputBindings::padButtonControl(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        pad = true;
        pushed = event.type == SDL_CONTROLLERBUTTONDOWN;
    } else if (event.type == SDL_CONTROLLERAXISMOTION) {
        const int value = event.caxis.value;
        const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
        pad = true;
        pushed = std::abs(value) >= kRebindTravel;
        // An axis counts as pushed from 16384 and as let go below 8192; at 12000 it does neither.
        // Both signs are tried, as a value near rest no longer tells which way the axis was
        // pushed.
        if (!pushed) {
            // Back near the rest, an axis lets go of both its directions.
            if (std::abs(value) < kRebindTravel / 2)
                for (const int sign : {-1, 1})
                    if (swapOffered_ == "pad " + render::InputBindings::padAxisControl(axis, sign)) swapArmed_ = true;
            return false;
        }
        control = render::InputBindings::padAxisControl(axis, value < 0 ? -1 : 1);
    } else {
        return false;
    }
    // The prefix keeps a key and a pad control of the same name apart.
    const std::string offered = (pad ? "pad " : "key ") + control;
    if (!pushed) {
        if (offered == swapOffered_) swapArmed_ = true; // let go: pushing it again swaps
        return false;
    }
    if (offered == swapOffered_ && !swapArmed_) return true; // still held since it was offered (a key's repeat)
    const std::string holder = pad ? render::InputBindings::padTakenBy(engine_.prefs(), wanted, control)
                                   : render::InputBindings::keyTakenBy(engine_.prefs(), wanted, event.key.keysym.sym);
    const std::string named = pad ? padControlName(control) : control;
    // The swap goes ahead only for the same control and the same input; if another input is
    // waiting by now, the control is offered afresh.
    if (!holder.empty() && !(offered == swapOffered_ && swapFor_ == wanted)) {
        // Taken: said on the row, and the same control again swaps.
        swapOffered_ = offered;
        swapArmed_ = false;
        swapFor_ = wanted;
        input.setBindingNotice(named + " is " + holder + "'s: press it again to swap (Esc keeps it)");
        engine_.log().info("input " + wanted + ": " + (pad ? "gamepad " : "key ") + control + " is taken by " + holder);
        return true;
    }
    swapOffered_.clear();
    if (pad) {
        if (holder.empty()) engine_.prefs().setString("pad." + wanted, control);
        else render::InputBindings::swapPad(engine_.prefs(), wanted, control, holder);
    } else {
        if (holder.empty()) render::InputBindings::bindKey(engine_.prefs(), wanted, event.key.keysym.sym);
        else render::InputBindings::swapKey(engine_.prefs(), wanted, event.key.keysym.sym, holder);
    }
    const std::string bound = (pad ? "gamepad " : "key ") + control + (holder.empty() ? "" : ", swapped with " + holder);
    engine_.log().info("input " + wanted + " bound to " + bound);
    input.stopListening();
    // Rebuilt at once, so the next event already follows the new binding.
    refreshBindings();
    return true;
}

} // namespace eng
