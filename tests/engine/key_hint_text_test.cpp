// Hints that teach the controls name what is bound now, on the device the player uses.
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/input/control_names.hpp"
#include "engine/ui/key_hint_text.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/ui/ui.hpp"

using nlohmann::json;

// A sign before an axis picks its direction. Vertical axes grow downwards in SDL, so -righty reads
// as up. An axis without a sign names the whole stick, and an unknown name is shown as it stands.
TEST(ControlNamesTest, GamepadControlsReadAsWords) {
    const struct {
        const char* sdl;
        const char* shown;
    } cases[] = {
        {"a", "A"},
        {"righttrigger", "Right trigger"},
        {"rightshoulder", "Right shoulder"},
        {"dpleft", "D-pad left"},
        {"-leftx", "Left stick left"},
        {"+leftx", "Left stick right"},
        {"-righty", "Right stick up"},
        {"+righty", "Right stick down"},
        {"leftx", "Left stick"},
        {"start", "Start"},
        {"something_new", "something_new"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::padControlName(c.sdl), c.shown) << c.sdl;
}

TEST(KeyHintTextTest, NamesTheFirstBoundControlOfTheDeviceInUseAndFollowsRebinding) {
    test::HeadlessWorld world;
    // The hint fills the Text on its own object, replacing each name in braces by a control.
    world.loadScene("Panel", json::array({
        {{"name", "Hint"},
         {"components", {{{"type", "Text"}}, {{"type", "KeyHintText"}, {"format", "Climb {climb}, boost {boost}, take off {fly}."}}}}},
    }));
    world.frames(1);
    const auto& text = world.component<eng::Text>("/Hint");
    EXPECT_EQ(text.text, "Climb W, boost Left Shift, take off Space.") << "the default keys";

    // The preference holds a list separated by commas; the hint shows its first entry, so G does
    // not appear.
    world.engine().prefs().setString("keys.fly", "Keypad 7,G");
    // Announced after the preference is set, so that input reads the new value.
    world.engine().input().bindingsChanged();
    world.frames(1);
    EXPECT_EQ(text.text, "Climb W, boost Left Shift, take off Keypad 7.") << "as SDL names the key";

    // Changing the device alone is enough for the hint to follow in the next frame.
    world.engine().input().setGamepadInUse(true);
    world.frames(1);
    EXPECT_EQ(text.text, "Climb Right stick up, boost Right shoulder, take off A.");

    // With the gamepad in use the hint goes by pad.fly, and the key stored above under keys.fly
    // plays no part.
    world.engine().prefs().setString("pad.fly", "");
    world.engine().input().bindingsChanged();
    world.frames(1);
    EXPECT_EQ(text.text, "Climb Right stick up, boost Right shoulder, take off -.") << "nothing bound";
}
