// Keys and gamepads on the interface: the focus moves among the buttons a pointer could press,
// and pressing it clicks through the pointer's path.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/headless_world.hpp"
#include "engine/ui.hpp"
#include "engine/ui_focus.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_pointer.hpp"

using nlohmann::json;
using Move = eng::UiFocus::Move;

namespace {

class Clicks : public eng::Component {
public:
    std::vector<std::string> heard;
    void note(const std::string& what) { heard.push_back(what); }
};

json rect(json position, json size = {200, 80}) {
    return {{"type", "ScreenRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0.5, 0.5}}, {"position", position}, {"size", size}};
}

// A button named `name` at `position` (its centre) that notes its name when clicked.
json button(const std::string& name, json position, const std::string& hotkey = "") {
    json b = {{"type", "Button"}, {"onClick", {{{"target", "/Clicks"}, {"component", "Clicks"}, {"operation", "Note"}, {"args", {name}}}}}};
    if (!hotkey.empty()) b["hotkey"] = hotkey;
    return {{"name", name}, {"components", {rect(position), b}}};
}

//   Play (300,200)   Shop (700,200)
//   Quit (300,400)   Off  (700,400, not interactable)
// and a dialog over the middle with Yes (500,300) and No (500,420), hidden at first.
class UiFocusTest : public ::testing::Test {
protected:
    UiFocusTest() {
        world.engine().types().add<Clicks>("Clicks").op("Note", &Clicks::note);
        json off = button("Off", {700, 400});
        off["components"][1]["interactable"] = false;
        json dialog = {{"name", "Dialog"},
                       {"active", false},
                       {"components", {rect({500, 330}, {420, 300}), {{"type", "Image"}}}},
                       {"children", {button("Yes", {210, 90}, "submit"), button("No", {210, 210}, "back")}}};
        world.loadScene("Menu", json::array({
            {{"name", "Clicks"}, {"components", {{{"type", "Clicks"}}}}},
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
             {"children", {button("Play", {300, 200}), button("Shop", {700, 200}), button("Quit", {300, 400}, "back"), off, dialog,
                           button("Close", {1100, 80}, "pause")}}},
        }));
        world.frames(1);
    }
    std::string focused() {
        const auto* b = focus.focused(eng::layOutInterface(world.engine(), screen));
        return b ? b->gameObject().name() : "";
    }
    void activate() {
        ASSERT_TRUE(focus.press(screen));
        focus.release();
    }
    const std::vector<std::string>& heard() { return world.component<Clicks>("/Clicks").heard; }

    test::HeadlessWorld world;
    eng::ScreenSpace screen;
    eng::UiFocus focus{world.engine()};
};

} // namespace

TEST_F(UiFocusTest, MovesInReadingOrderAndTowardsADirection) {
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(focus.press(screen)) << "nothing has the focus: the key does what it does without one";

    struct Step {
        Move move;
        const char* lands;
    };
    const Step steps[] = {
        {Move::Next, "Close"},      // the first move takes the first button in reading order
        {Move::Next, "Play"},       {Move::Next, "Shop"},  {Move::Next, "Quit"}, // Off is not interactable
        {Move::Next, "Close"},      // round again
        {Move::Previous, "Quit"},   {Move::Up, "Play"},    {Move::Right, "Shop"},
        {Move::Down, "Quit"},       // Off below Shop cannot be pressed; Quit is the nearest below
        {Move::Left, "Quit"},       // nothing further left
    };
    for (const Step& s : steps) {
        focus.move(s.move, screen);
        EXPECT_EQ(focused(), s.lands);
    }
}

TEST_F(UiFocusTest, PressingTheFocusClicksThroughThePointersPath) {
    focus.move(Move::Next, screen);
    focus.move(Move::Next, screen);
    ASSERT_EQ(focused(), "Play");
    ASSERT_TRUE(focus.press(screen));
    EXPECT_TRUE(world.component<eng::Button>("/Canvas/Play").pressed()) << "held while the key is down";
    EXPECT_TRUE(heard().empty());
    focus.release();
    EXPECT_EQ(heard(), std::vector<std::string>{"Play"});

    // Switched off while held: let go, not clicked.
    ASSERT_TRUE(focus.press(screen));
    world.object("/Canvas/Play").setActive(false);
    focus.release();
    EXPECT_EQ(heard().size(), 1u);
    EXPECT_EQ(focused(), "") << "a hidden button loses the focus";
}

TEST_F(UiFocusTest, ADialogTakesTheFocusAndItsHotkeysFromWhatLiesBeneath) {
    focus.move(Move::Next, screen);
    focus.move(Move::Next, screen);
    ASSERT_EQ(focused(), "Play");
    world.object("/Canvas/Dialog").setActive(true);
    EXPECT_EQ(focused(), "") << "Play lies under the dialog";
    focus.move(Move::Next, screen);
    EXPECT_EQ(focused(), "Yes") << "the button nearest to where the focus was, not the first (Close)";
    focus.move(Move::Down, screen);
    EXPECT_EQ(focused(), "No");
    activate();
    EXPECT_EQ(heard(), std::vector<std::string>{"No"});

    // A hotkey goes to the uncovered buttons that carry it: Escape ("back") presses the
    // dialog's No, not the Quit beneath it; with the dialog gone, Quit takes it.
    eng::HotkeyButtons hotkeys(world.engine());
    hotkeys.press("back");
    hotkeys.release("back");
    EXPECT_EQ(heard(), (std::vector<std::string>{"No", "No"}));
    world.object("/Canvas/Dialog").setActive(false);
    hotkeys.press("back");
    hotkeys.release("back");
    EXPECT_EQ(heard(), (std::vector<std::string>{"No", "No", "Quit"}));
}

TEST_F(UiFocusTest, AModalDialogKeepsTheFocusAmongItsOwnButtons) {
    // Marked modal, the dialog holds the focus although Close and Shop lie beside it, uncovered.
    world.object("/Canvas/Dialog").addComponent<eng::Modal>();
    world.object("/Canvas/Dialog").setActive(true);
    const Move moves[] = {Move::Next, Move::Next, Move::Next, Move::Up, Move::Up, Move::Right, Move::Previous, Move::Left};
    std::vector<std::string> landed;
    for (Move m : moves) {
        focus.move(m, screen);
        landed.push_back(focused());
    }
    EXPECT_EQ(landed, (std::vector<std::string>{"Yes", "No", "Yes", "Yes", "Yes", "Yes", "No", "No"}));

    // Nor does a hotkey of a button behind it, unless the system presses it (the window lost
    // its focus: the game pauses whatever is up).
    eng::HotkeyButtons hotkeys(world.engine());
    EXPECT_FALSE(hotkeys.press("pause"));
    hotkeys.release("pause");
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(hotkeys.press("pause", eng::HotkeyButtons::Reach::EvenBehindADialog));
    hotkeys.release("pause");
    EXPECT_EQ(heard(), std::vector<std::string>{"Close"});
    world.component<Clicks>("/Clicks").heard.clear();

    // A focus taken before the dialog opened presses nothing behind it.
    world.object("/Canvas/Dialog").setActive(false);
    focus.move(Move::Next, screen);
    focus.move(Move::Next, screen);
    ASSERT_FALSE(focused().empty());
    world.object("/Canvas/Dialog").setActive(true);
    EXPECT_FALSE(focus.press(screen)) << "Return falls to the hotkeys, which the dialog's buttons answer";
    EXPECT_TRUE(heard().empty());
}

TEST(ButtonHotkeys, ACommaSeparatedListAnswersEachName) {
    eng::Button b;
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"pause", {"pause"}}, {"pause,submit", {"pause", "submit"}}, {"", {}}, {"submit,", {"submit"}}};
    for (const auto& [hotkey, answers] : cases) {
        b.hotkey = hotkey;
        for (const char* input : {"pause", "submit", "back", "paus"}) {
            const bool expected = std::find(answers.begin(), answers.end(), input) != answers.end();
            EXPECT_EQ(b.hasHotkey(input), expected) << '"' << hotkey << "\" and " << input;
        }
    }
}

TEST(CanvasShownWithTag, APanelHidesWhileTheTaggedHudIsHiddenAndTakesNoPresses) {
    test::HeadlessWorld world;
    world.loadScene("Race", json::array({
        {{"name", "HUD"}, {"tag", "MainCanvas"}, {"components", {{{"type", "Canvas"}}}}},
        {{"name", "Ranks"},
         {"components", {{{"type", "Canvas"}, {"sortOrder", -1}, {"shownWithTag", "MainCanvas"}}}},
         {"children", {{{"name", "List"}, {"components", {rect({200, 200}), {{"type", "Image"}}}}}}}},
    }));
    world.frames(1);
    auto listShown = [&] {
        for (const auto& e : eng::layOutInterface(world.engine(), eng::ScreenSpace{}))
            if (e.object->name() == "List") return true;
        return false;
    };
    EXPECT_TRUE(listShown());
    world.object("/HUD").setActive(false); // a pause or end screen hides the HUD
    EXPECT_FALSE(listShown());
    EXPECT_EQ(eng::elementAt(eng::layOutInterface(world.engine(), eng::ScreenSpace{}), {200.f, 200.f}), nullptr);
    world.object("/HUD").setActive(true);
    EXPECT_TRUE(listShown());
}
