// Keyboard and gamepads as the window hands them to the game: SDL events (a virtual gamepad
// of SDL's own, synthesised key and focus events) reach the motorbike, the buttons and the
// stored bindings. No display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/binding_button.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/input_settings.hpp"
#include "engine/render/player_input.hpp"
#include "engine/ui_layout.hpp"

namespace {

// SDL's event queue for one test: gamepads only, so it runs without a display.
class SdlEvents {
public:
    // SDL starts the joystick and event subsystems along with the game controllers, so this one
    // flag also gives deliver() a queue to poll. A failure is only recorded here, and the tests
    // read it through SKIP_WITHOUT_SDL.
    SdlEvents() { ok_ = SDL_Init(SDL_INIT_GAMECONTROLLER) == 0; }
    ~SdlEvents() { SDL_Quit(); }
    bool ok() const { return ok_; }
    // Hands every queued event to the input, as the window's loop does each frame.
    static void deliver(eng::PlayerInput& input) {
        // The loop drains the queue instead of taking one event, since one SDL_JoystickUpdate()
        // can queue several: a test that moves both triggers and the stick gets an event for each
        // changed axis.
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.handle(event);
    }

private:
    bool ok_ = false;
};

// A virtual gamepad with every standard button and axis (SDL maps it as a game controller).
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each axis, from bit 0 up: with SDL's six axes, (1 << 6) - 1 = 0x3F. The
        // masks tell SDL which standard controls the pad has, and it builds the controller mapping
        // from them.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Test pad";
        // Gives a device index, or a negative number on failure. The index is needed to detach the
        // pad, while the handle opened from it is what the setters below write to.
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
        // Triggers rest at the bottom of their range.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value)); }
    // A trigger's share of its travel, 0..1 (its raw axis runs from -32768 up).
    void trigger(SDL_GameControllerAxis a, double share) { axis(a, static_cast<int>(-32768 + share * 65535)); }
    // Like the axis values, the state is only staged: SDL turns it into events at the next
    // SDL_JoystickUpdate(). Every change therefore needs the sequence of set,
    // SDL_JoystickUpdate(), deliver().
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    // Closes the handle before detaching the device, then resets both members, so a test may
    // unplug the pad itself and the destructor's second call does nothing.
    void unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        joystick_ = nullptr;
        device_ = -1;
    }

private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// Starts from a zeroed event, so fields not set here, such as the scancode and the repeat flag,
// stay 0. The result goes straight to handle() and not through SDL's queue, which is why key tests
// run without SdlEvents.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// Both events arrive with no frame between them, so a test that taps and then runs a frame also
// checks that a press survives a release within the same frame.
void tap(eng::PlayerInput& input, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    input.handle(keyEvent(SDL_KEYDOWN, key, mod));
    input.handle(keyEvent(SDL_KEYUP, key, mod));
}

SDL_Event focusLostEvent() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// GTEST_SKIP returns only from the function it stands in, so the macro belongs in the test body
// itself, ahead of the first VirtualPad.
#define SKIP_WITHOUT_SDL(events) \
    if (!(events).ok()) GTEST_SKIP() << "SDL's game controllers: " << SDL_GetError()

// The game's gameplay scene in free ride, vehicle 0, ready to ride.
class GameplayInput : public ::testing::Test {
protected:
    GameplayInput() : world(test::HeadlessWorld::Options{.copyGameContent = true}) { ride(); }
    // Loads the scene and closes its objective panel, as a player does.
    void ride() {
        PrefsManager::SetGameMode("free");
        world.loadGameScene("For AI Testing");
        world.frames(2);
        // The two frames before let the scene bring up its panel, and the one after lets the click
        // take effect, so a test starts with the panel out of the way.
        world.component<eng::Button>("/Screens/Objective/Ok").click();
        world.frames(1);
    }
    // Runs a frame after the press and another after the release, so the game sees the button both
    // down and up. The release matters when the same button is pressed twice, as with pause and
    // resume.
    void pressPad(VirtualPad& pad, SDL_GameControllerButton button, eng::PlayerInput& input) {
        for (bool down : {true, false}) {
            pad.button(button, down);
            SDL_JoystickUpdate();
            SdlEvents::deliver(input);
            world.frames(1);
        }
    }
    // Looked up anew on each call: ride() loads the scene again, and a reference kept from before
    // that would point at the old scene's bike.
    eng::MotorbikeController& bike() { return world.component<eng::MotorbikeController>("/Bike0"); }
    bool shown(const std::string& path) { return world.object(path).activeInHierarchy(); }

    // Declared before the world, so SDL starts first and shuts down last. Pads and inputs are
    // locals of the tests and are gone before either member, so a pad is detached while SDL still
    // runs.
    SdlEvents sdl;
    test::HeadlessWorld world;
};

} // namespace

TEST_F(GameplayInput, StickAndTriggersRideTheBikeAsFarAsTheyArePushed) {
    SKIP_WITHOUT_SDL(sdl);
    eng::PlayerInput input(world.engine());
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    // Attaching the pad only queued an event. The input learns of the gamepad here, so the count
    // is checked after this call.
    SdlEvents::deliver(input);
    ASSERT_EQ(input.gamepadCount(), 1u);
    EXPECT_TRUE(world.log().contains("gamepad connected: "));

    struct Case {
        double rightTrigger, leftTrigger;
        int stickX;
        float throttle, reverse, steer; // what the motorbike takes
    };
    // Trigger values are shares of the travel and stick values are raw. 16384 + 3277 = 19661 is
    // 0.6 of the stick's range yet steers 0.5, which fits a dead zone of 0.2 with the rest
    // stretched to full: (0.6 - 0.2) / 0.8. 3000 is about 0.09, inside that zone, and steers
    // nothing.
    const Case cases[] = {
        {1.0, 0.0, 0, 1.f, 0.f, 0.f},             // full throttle, stick at rest
        {0.5, 0.0, 3000, 0.47f, 0.f, 0.f},        // half throttle; a stick off centre in its dead zone
        {1.0, 0.0, -32768, 1.f, 0.f, -1.f},       // full left
        {0.0, 0.0, 16384 + 3277, 0.f, 0.f, 0.5f}, // half right past the dead zone
        {0.0, 1.0, 0, 0.f, 1.f, 0.f},             // brake and reverse
    };
    // Each round sets all three axes, even those at rest, because the pad keeps its state: without
    // that the full left of one row would still steer in the next.
    for (const Case& c : cases) {
        pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.rightTrigger);
        pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.leftTrigger);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        SDL_JoystickUpdate();
        SdlEvents::deliver(input);
        world.frames(3);
        EXPECT_NEAR(bike().forwardThrottle, c.throttle, 0.03f) << c.rightTrigger;
        EXPECT_NEAR(bike().reverseThrottle, c.reverse, 0.03f) << c.leftTrigger;
        EXPECT_NEAR(bike().steerInput, c.steer, 0.03f) << c.stickX;
    }

    // The last row left the brake fully pulled, so it is let go before the throttle is pulled. The
    // stick is already at 0 from that row.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    world.seconds(2);
    EXPECT_GT(bike().speedKmh(), 20.f) << "the trigger rides the bike";

    // Pulled out with the trigger held: the bike is let go.
    pad.unplug();
    // The removal arrives as an event too. The trigger was not set back first, so the zero
    // throttle below can come only from the input dropping what the lost pad held.
    SdlEvents::deliver(input);
    EXPECT_EQ(input.gamepadCount(), 0u);
    world.frames(2);
    EXPECT_EQ(bike().forwardThrottle, 0.f);
}

TEST_F(GameplayInput, PadButtonsPressTheFlyAndPauseButtons) {
    SKIP_WITHOUT_SDL(sdl);
    eng::PlayerInput input(world.engine());
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    SdlEvents::deliver(input);
    // The trigger stays pulled for the rest of the test, so pausing, resuming and taking off are
    // all tried with the throttle held.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    world.seconds(2);

    pressPad(pad, SDL_CONTROLLER_BUTTON_START, input);
    EXPECT_TRUE(shown("/Screens/Pause")) << "start paused";
    pressPad(pad, SDL_CONTROLLER_BUTTON_START, input);
    EXPECT_FALSE(shown("/Screens/Pause")) << "start again resumed";

    pressPad(pad, SDL_CONTROLLER_BUTTON_A, input);
    world.frames(2);
    EXPECT_TRUE(world.component<eng::FlightController>("/Bike0").enabled()) << "A took off";
}

TEST_F(GameplayInput, InTheAirTheRightStickMovesTheHeightSlider) {
    SKIP_WITHOUT_SDL(sdl);
    eng::PlayerInput input(world.engine());
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    SdlEvents::deliver(input);
    // Taking off brings up the flying controls, and their info panel is closed next. The slider's
    // starting value is read only after that, as the baseline for the climb.
    pressPad(pad, SDL_CONTROLLER_BUTTON_A, input);
    world.component<eng::Button>("/HUD/Controls/Flying/InfoPanel/Close").click();
    world.frames(2);
    auto& height = world.component<eng::Slider>("/HUD/Controls/Flying/Height");
    ASSERT_TRUE(shown("/HUD/Controls/Flying/Height"));
    const float start = height.value();

    // SDL's vertical axes grow downwards, so -32768 is the stick pushed fully up and 32767 fully
    // down.
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768); // pushed up
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    world.seconds(0.5);
    EXPECT_GT(height.value(), start + 5.f) << "climbs";
    EXPECT_FLOAT_EQ(world.component<eng::FlightController>("/Bike0").engineForce, height.value()) << "through the slider's path";

    // Held down for 2.5 seconds after a climb of only 0.5, long enough to reach the bottom and
    // keep pushing against it. The exact comparison with minValue fails if the value runs past the
    // end.
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    world.seconds(2.5);
    EXPECT_EQ(height.value(), height.minValue) << "sinks to the bottom and stays in range";
}

TEST_F(GameplayInput, LosingTheWindowsFocusLetsGoAndPausesUnlessSetOff) {
    for (const int setting : {1, 0}) {
        world.engine().prefs().setInt("pauseOnFocusLoss", setting);
        // Loads the scene again after the preference is set. In the second round this also clears
        // away the pause screen and the stopped time left by the first.
        ride();
        eng::PlayerInput input(world.engine());
        input.handle(keyEvent(SDL_KEYDOWN, SDLK_w));
        world.seconds(1);
        ASSERT_EQ(bike().forwardThrottle, 1.f);

        // No key-up for W is ever sent, so the release checked below has to come from the focus
        // event alone.
        input.handle(focusLostEvent());
        world.frames(2);
        EXPECT_FALSE(world.engine().input().isHeld("throttle")) << "setting " << setting;
        // The bike's own throttle is checked only in the round that keeps running. In the other
        // the time scale is 0, and the release is checked on the input alone.
        if (setting == 0) {
            EXPECT_EQ(bike().forwardThrottle, 0.f) << "the bike rolls on, let go";
        }
        EXPECT_EQ(shown("/Screens/Pause"), setting == 1) << "setting " << setting;
        EXPECT_EQ(world.engine().time().timeScale() == 0.f, setting == 1) << "setting " << setting;
    }
}

TEST_F(GameplayInput, KeysRideAndTheEscapeKeyPauses) {
    eng::PlayerInput input(world.engine());
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_UP));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_a));
    world.frames(3);
    EXPECT_EQ(bike().forwardThrottle, 1.f);
    EXPECT_EQ(bike().steerInput, -1.f);
    // Only the steering key is let go. The steering has to return to 0 while the throttle key is
    // still down.
    input.handle(keyEvent(SDL_KEYUP, SDLK_a));
    world.frames(3);
    EXPECT_EQ(bike().steerInput, 0.f);
    tap(input, SDLK_ESCAPE);
    world.frames(1);
    EXPECT_TRUE(shown("/Screens/Pause"));
}

namespace {

// A controls screen with one row, on a data folder that outlives the engine.
class RebindingTest : public ::testing::Test {
protected:
    RebindingTest() : world(test::HeadlessWorld::Options{.persistentStore = true}) {}
    void loadControls() {
        using nlohmann::json;
        // The row's click calls Listen on the BindingButton of the same object, so clicking the
        // row is what starts a rebinding.
        const json listen = {{"target", "/Canvas/Fly"}, {"component", "BindingButton"}, {"operation", "Listen"}};
        // json::array is spelled out for lists of one element, where bare braces could be read as
        // something other than an array. The two components need no such help: their entries are
        // objects, not name and value pairs.
        const json row = {{"name", "Fly"},
                          {"components",
                           {{{"type", "Button"}, {"onClick", json::array({listen})}},
                            {{"type", "BindingButton"}, {"input", "fly"}, {"label", "/Canvas/Fly/Label"}}}},
                          {"children", json::array({{{"name", "Label"}, {"components", json::array({{{"type", "Text"}}})}}})}};
        const json canvas = {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", json::array({row})}};
        world.loadScene("Controls", json::array({canvas}));
        world.frames(1);
    }
    std::string label() { return world.component<eng::Text>("/Canvas/Fly/Label").text; }

    test::HeadlessWorld world;
};

} // namespace

TEST_F(RebindingTest, ARemappedKeySurvivesARestart) {
    loadControls();
    EXPECT_EQ(label(), "Space, F   |   A");
    {
        // The block ends this input's life before rebuildEngine() replaces the engine it was made
        // with.
        eng::PlayerInput input(world.engine());
        ASSERT_TRUE(world.component<eng::Button>("/Canvas/Fly").click());
        world.frames(1);
        EXPECT_EQ(label(), "press a key or button (Esc keeps it)");
        input.handle(keyEvent(SDL_KEYDOWN, SDLK_g));
        EXPECT_FALSE(world.engine().input().isHeld("fly")) << "the key that binds does not press";
        input.handle(keyEvent(SDL_KEYUP, SDLK_g));
        world.frames(1);
        EXPECT_EQ(label(), "G   |   A");
        EXPECT_TRUE(world.log().contains("input fly bound to key G"));
    }

    // Nothing in memory carries over to the new engine, so the G shown after this has to come from
    // the stored preferences. The scene is loaded again for the new engine.
    world.rebuildEngine();
    loadControls();
    EXPECT_EQ(label(), "G   |   A");
    eng::PlayerInput input(world.engine());
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_FALSE(world.engine().input().isHeld("fly")) << "Space is no longer fly";
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_g));
    EXPECT_TRUE(world.engine().input().isHeld("fly"));
}

TEST_F(RebindingTest, EscapeKeepsTheBindingAndPadControlsRebindToo) {
    SdlEvents sdl;
    SKIP_WITHOUT_SDL(sdl);
    loadControls();
    eng::PlayerInput input(world.engine());
    world.component<eng::Button>("/Canvas/Fly").click();
    // Only the key-down is sent, so Escape still counts as pressed when "pause" is checked below.
    // It must have been used up by ending the listening.
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    world.frames(1);
    EXPECT_EQ(label(), "Space, F   |   A");
    EXPECT_FALSE(world.engine().input().isHeld("pause")) << "Escape only ended the listening";

    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    SdlEvents::deliver(input);
    world.component<eng::Button>("/Canvas/Fly").click();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1000); // resting off centre binds nothing
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    // About 0.92 of the range, against 0.03 for the 1000 before it. The sign becomes part of the
    // stored name: "-lefty" is the stick pushed up.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    world.frames(1);
    EXPECT_EQ(label(), "Space, F   |   Left stick up");
    EXPECT_EQ(world.engine().prefs().getString("pad.fly", ""), "-lefty");
    // The push that made the binding is let go first, so the full push after it is a fresh one and
    // its value of 1 comes from the new binding.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    EXPECT_FALSE(world.engine().input().isHeld("fly"));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickUpdate();
    SdlEvents::deliver(input);
    EXPECT_FLOAT_EQ(world.engine().input().value("fly"), 1.f) << "the stick pushed up holds fly";
}

TEST_F(RebindingTest, APadAloneReachesTheRowAndRebindsWithItsNextButton) {
    SdlEvents sdl;
    SKIP_WITHOUT_SDL(sdl);
    loadControls();
    eng::PlayerInput input(world.engine());
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    SdlEvents::deliver(input);
    // Unlike pressPad(), runs no frame between down and up, so the input has to act on the
    // button's events and not on its state at the next frame.
    const auto press = [&](SDL_GameControllerButton button) {
        for (bool down : {true, false}) {
            pad.button(button, down);
            SDL_JoystickUpdate();
            SdlEvents::deliver(input);
        }
        world.frames(1);
    };
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(world.engine().input().bindingWanted().empty()) << "A without a focus is only fly";
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // no vehicle is driven: the d-pad moves the focus
    EXPECT_EQ(input.focusedButton(eng::layOutInterface(world.engine(), eng::ScreenSpace{})),
              &world.component<eng::Button>("/Canvas/Fly"));
    // The same button that did nothing to the row before now clicks it, because the d-pad gave the
    // row the focus. Its release must not count as the new binding.
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(label(), "press a key or button (Esc keeps it)");
    press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(label(), "Space, F   |   Left shoulder");
}

TEST_F(RebindingTest, AKeyTakenByAnotherInputIsNamedAndSwapsWhenPressedAgain) {
    loadControls();
    eng::PlayerInput input(world.engine());
    // Reads the stored form, comma-separated without spaces, where the label shows "Space, F".
    auto keysOf = [&](const std::string& name) { return eng::boundKeys(world.engine().prefs(), name); };
    ASSERT_TRUE(world.component<eng::Button>("/Canvas/Fly").click());
    world.frames(1);
    tap(input, SDLK_LSHIFT); // boost's
    world.frames(1);
    EXPECT_EQ(label(), "Left Shift is boost's: press it again to swap (Esc keeps it)");
    EXPECT_EQ(keysOf("fly"), "Space,F") << "nothing is bound yet";
    EXPECT_EQ(world.engine().input().bindingWanted(), "fly") << "still listening";
    // The second press exchanges the bindings: fly gets Left Shift alone, and all of fly's old
    // keys go into the place Left Shift had in boost's list, ahead of Right Shift.
    tap(input, SDLK_LSHIFT);
    world.frames(1);
    EXPECT_EQ(keysOf("fly"), "Left Shift");
    EXPECT_EQ(keysOf("boost"), "Space,F,Right Shift") << "boost took fly's keys in Left Shift's place";
    EXPECT_EQ(label(), "Left Shift   |   A");
    EXPECT_TRUE(world.log().contains("input fly bound to key Left Shift, swapped with boost"));

    // A free key binds at once; W is throttle's and climb's, which share it on purpose, so
    // climb can take it back without a question.
    ASSERT_TRUE(world.component<eng::Button>("/Canvas/Fly").click());
    tap(input, SDLK_g);
    world.frames(1);
    EXPECT_EQ(keysOf("fly"), "G");
    // Listens directly on the input, since the test's scene has a row for fly only.
    world.engine().input().listenForBinding("climb");
    tap(input, SDLK_w);
    EXPECT_EQ(keysOf("climb"), "W");
    EXPECT_EQ(keysOf("throttle"), "W,Up");
}

TEST_F(RebindingTest, APadControlTakenByAnotherInputIsNamedAndSwapsWhenPushedAgain) {
    SdlEvents sdl;
    SKIP_WITHOUT_SDL(sdl);
    loadControls();
    eng::PlayerInput input(world.engine());
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    SdlEvents::deliver(input);
    auto padOf = [&](const std::string& name) { return eng::boundPad(world.engine().prefs(), name); };
    // Sets one state per call, unlike the press-and-release helpers, so a test can hold a button
    // while it looks at the label and the bindings.
    const auto button = [&](SDL_GameControllerButton b, bool down) {
        pad.button(b, down);
        SDL_JoystickUpdate();
        SdlEvents::deliver(input);
        world.frames(1);
    };
    const auto stick = [&](int value) {
        pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, value);
        SDL_JoystickUpdate();
        SdlEvents::deliver(input);
        world.frames(1);
    };

    // A button: named on the row, held down it asks no more, pushed again it swaps.
    ASSERT_TRUE(world.component<eng::Button>("/Canvas/Fly").click());
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_EQ(label(), "Right shoulder is boost's: press it again to swap (Esc keeps it)");
    EXPECT_EQ(padOf("fly"), "a") << "nothing is bound yet";
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_EQ(padOf("fly"), "rightshoulder");
    EXPECT_EQ(padOf("boost"), "a,x") << "boost took fly's button in the shoulder's place";
    EXPECT_TRUE(world.log().contains("input fly bound to gamepad rightshoulder, swapped with boost"));
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);

    // A stick direction (sink's): pushed further while still held it does not swap; let back
    // to the rest and pushed again, it does.
    ASSERT_TRUE(world.component<eng::Button>("/Canvas/Fly").click());
    stick(25000);
    EXPECT_EQ(label(), "Right stick down is sink's: press it again to swap (Esc keeps it)");
    // From about 0.76 to 0.98 of the range with no return to rest between, so this is still the
    // first push. Only the 0 that follows lets the next push count as the second.
    stick(32000);
    EXPECT_EQ(padOf("fly"), "rightshoulder") << "the stick was never let go";
    stick(0);
    stick(30000);
    EXPECT_EQ(padOf("fly"), "+righty");
    // Sink gets what fly held at that moment, the shoulder button from the first half of the test,
    // and not fly's default.
    EXPECT_EQ(padOf("sink"), "rightshoulder");
    // Brings the stick to rest before the next listening starts, so that B is the only control in
    // play.
    stick(0);

    // Controls the defaults share on purpose rebind without a question: B closes an ad and
    // goes back.
    world.engine().input().listenForBinding("close");
    button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(padOf("close"), "b");
    EXPECT_TRUE(world.engine().input().bindingWanted().empty());
}
