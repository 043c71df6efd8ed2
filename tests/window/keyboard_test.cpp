// The real game in its window, played with the keyboard alone: the interface focus moves and
// presses buttons, a key rebound on the controls screen is stored and rides the next launch,
// F11's full screen is kept.
#include <gtest/gtest.h>

#include <fstream>

#include "common/scripted_run.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;

namespace {

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body; in a helper function it would leave only the helper. The caller's semicolon ends
// the statement.
#define SKIP_WITHOUT_WINDOW()                                                     \
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why

// The flag covers the whole chain of parents, so a panel whose own switch is on still counts as
// hidden when something above it is off.
bool shown(const json& dump, const std::string& path) { return test::objectIn(dump, path)["activeInHierarchy"].get<bool>(); }

} // namespace

TEST(KeyboardTest, MenusWorkWithKeysAloneAndAReboundKeyFliesTheNextLaunch) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("menu_keys.txt");
    run.startIn("MenuScene");
    // One run gives two moments to check: open.json, taken while the controls screen is up, and
    // the state at the end, after Escape.
    const auto menu = run.run(3.6, {"--seed", "7"});
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    std::ifstream in(run.work() / "open.json");
    // Stops here if the file is missing, since json::parse throws on a stream with nothing to
    // read.
    ASSERT_TRUE(in) << "no dump from the controls screen";
    const json open = json::parse(in);
    EXPECT_FALSE(shown(open, "/PromoPanel")) << "Return on the card's close button";
    EXPECT_TRUE(shown(open, "/MenuCanvas/SettingsPanel"));
    EXPECT_TRUE(shown(open, "/MenuCanvas/Controls"));
    EXPECT_EQ(open["texts"]["/MenuCanvas/Controls/Rows/fly/Keys"], "G   |   A");
    EXPECT_EQ(open["prefs"]["keys.fly"], "G");

    const json& final = run.final();
    EXPECT_FALSE(shown(final, "/MenuCanvas/Controls")) << "Escape closed the controls";
    EXPECT_TRUE(shown(final, "/MenuCanvas/SettingsPanel")) << "and only them";

    // The same WindowedRun launches the game again, so the second launch finds the preferences the
    // first one stored. The options below set neither the key nor full screen; both have to come
    // from there.
    run.nextScript("fly_key.txt");
    run.startIn("For AI Testing");
    const auto ride = run.run(1.5, {"--seed", "7", "--set", "Mode=free"});
    ASSERT_EQ(ride.exitCode, 0) << ride.err;
    EXPECT_TRUE(shown(run.final(), "/Bike0/Wings")) << "G took off";
    EXPECT_EQ(run.final()["prefs"]["fullscreen"], 1) << "F11 went full screen and keeps the choice";
}

TEST(KeyboardTest, DialogsHoldTheFocusAndReturnResumesThePause) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("dialog_focus.txt");
    const auto result = run.run(2.0, {"--seed", test::kClearDaySeed, "--set", "Mode=free"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A missing dump becomes a null json, which the ASSERT after each call reports before any
    // field of it is read.
    auto dump = [&](const char* name) {
        std::ifstream in(run.work() / name);
        return in ? json::parse(in) : json();
    };
    const json objective = dump("objective.json");
    ASSERT_FALSE(objective.is_null());
    EXPECT_FALSE(shown(objective, "/Screens/Objective")) << "Tab found GO! on the objective panel";
    EXPECT_FALSE(shown(objective, "/Screens/Pause")) << "not the pause button behind it";
    // The panel being gone is not enough: time has to run at full speed again too.
    EXPECT_EQ(objective["timeScale"], 1.0);
    const json paused = dump("paused.json");
    ASSERT_FALSE(paused.is_null());
    EXPECT_TRUE(shown(paused, "/Screens/Pause"));
    const json resumed = dump("resumed.json");
    ASSERT_FALSE(resumed.is_null());
    EXPECT_FALSE(shown(resumed, "/Screens/Pause")) << "Return pressed RESUME";
    EXPECT_EQ(resumed["timeScale"], 1.0);

    const json tutorial = dump("tutorial.json");
    ASSERT_FALSE(tutorial.is_null());
    // Both conditions are needed at the same moment: the tutorial is still open and P has not put
    // the pause screen over it.
    EXPECT_TRUE(shown(tutorial, "/HUD/Controls/Flying/InfoPanel"));
    EXPECT_FALSE(shown(tutorial, "/Screens/Pause")) << "P paused the level behind the flight tutorial";

    const json& final = run.final();
    // These three belong together. Had the focus slipped to the pause button, Return would have
    // left the tutorial open and the pause screen showing.
    EXPECT_TRUE(shown(final, "/Bike0/Wings")) << "Space took off";
    EXPECT_FALSE(shown(final, "/HUD/Controls/Flying/InfoPanel")) << "Up stayed on the tutorial's buttons and Return pressed OK";
    EXPECT_FALSE(shown(final, "/Screens/Pause")) << "rather than the pause button behind it";
}
