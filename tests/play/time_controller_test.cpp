/*
 * Checks the level countdown and the race clock against game time in a headless world. The
 * countdown tests store a mode and level, load a small HUD and run one frame, then advance time
 * and read the texts and the time-up panel. The level number selects the time limit, and the panel
 * opens when that limit is used up. Both clocks must stand still while the time scale is zero.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "play/CounterUp.hpp"
#include "play/TimeController.hpp"

using nlohmann::json;

TEST(TimeControllerTest, DisplaysMinutesAndTwoDigitSeconds) {
    // Fractions are cut off, not rounded, so 59.7 shows 59, and a value just below zero shows as
    // zero. The minutes always get a leading 0, even with two digits: 600 s is 10 minutes and
    // reads "010:00".
    const struct { float seconds; const char* shown; } cases[] = {
        {125.f, "02:05"}, {90.f, "01:30"}, {59.7f, "00:59"}, {9.f, "00:09"}, {10.f, "00:10"},
        {0.4f, "00:00"}, {-0.01f, "00:00"}, {600.f, "010:00"}, {3599.f, "059:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeController::display(c.seconds), c.shown) << c.seconds;
}

namespace {

json countdownScene() {
    // The first four limits are all different, so the text shown tells which entry was picked. The
    // panel starts hidden, which makes its opening visible to the tests.
    return json::array({
        {{"name", "HUD"}, {"children", {
            {{"name", "Countdown"}, {"components", {{{"type", "Text"}}}}},
            {{"name", "TimeUp"}, {"active", false}, {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}},
            {{"name", "Timer"}, {"components", {{{"type", "TimeController"},
                                                 {"timecounterText", "/HUD/Countdown"},
                                                 {"TimeUptext", "/HUD/TimeUp/Label"},
                                                 {"timeToCompleteLevels", {30, 40, 50, 90, 60, 60, 60, 60, 60, 60}}}}}}}}},
    });
}

struct Countdown {
    explicit Countdown(int level, const std::string& mode = "CareerMode") {
        PrefsManager::SetGameMode(mode);
        PrefsManager::SetCurrentLevel(level);
        world.loadScene("For AI Testing", countdownScene());
        world.frames(1);
    }
    std::string shown() { return world.component<eng::Text>("/HUD/Countdown").text; }
    std::string timeUp() { return world.component<eng::Text>("/HUD/TimeUp/Label").text; }
    bool panelShown() { return world.object("/HUD/TimeUp").activeSelf(); }
    test::HeadlessWorld world;
};

} // namespace

TEST(TimeControllerTest, LevelNumberModuloTenPicksTheLimit) {
    // The level modulo 10 is the index into the limits. Level 3 takes entry 3, which is 90 s,
    // levels 10 and 20 take entry 0 with 30 s, and 11 and 1 take entry 1 with 40 s.
    const struct { int level; const char* first; } cases[] = {{3, "01:30"}, {10, "00:30"}, {20, "00:30"}, {11, "00:40"}, {1, "00:40"}};
    for (const auto& c : cases) {
        Countdown countdown(c.level);
        EXPECT_EQ(countdown.shown(), c.first) << "level " << c.level;
    }
}

TEST(TimeControllerTest, RunsOutOnceAndShowsTheTimeUpPanel) {
    Countdown countdown(3);
    // With 0.1 s of the 90 left the text already reads "00:00", because fractions are dropped, but
    // the panel may not open yet.
    countdown.world.seconds(89.9);
    EXPECT_FALSE(countdown.panelShown());
    EXPECT_EQ(countdown.shown(), "00:00");
    countdown.world.seconds(0.2);
    EXPECT_TRUE(countdown.panelShown());
    EXPECT_EQ(countdown.timeUp(), "Time's Up You Are Late ");
    EXPECT_TRUE(TimeController::isTimeOver);

    // Blanks the label by hand, so that any repeated write in the next five seconds would be
    // noticed.
    countdown.world.component<eng::Text>("/HUD/TimeUp/Label").text = "";
    countdown.world.seconds(5);
    EXPECT_EQ(countdown.timeUp(), "") << "shown once";
    EXPECT_EQ(countdown.shown(), "00:00");
}

TEST(TimeControllerTest, StandsStillWhilePaused) {
    Countdown countdown(3);
    countdown.world.seconds(10);
    const std::string before = countdown.shown();
    countdown.world.engine().time().setTimeScale(0.f);
    countdown.world.seconds(30);
    EXPECT_EQ(countdown.shown(), before);
}

TEST(TimeControllerTest, ExtraTimeCountsDownAgainAndWritesThePanelAgain) {
    // Level 10 has a limit of 30 s, so it has run out after 31.
    Countdown countdown(10);
    countdown.world.seconds(31);
    ASSERT_TRUE(countdown.panelShown());
    auto& timer = countdown.world.component<TimeController>("/HUD/Timer");
    timer.starton_failtime();
    // Cleared so that the message found at the end must have been written by the second run-out.
    countdown.world.component<eng::Text>("/HUD/TimeUp/Label").text = "";
    countdown.world.frames(1);
    EXPECT_EQ(countdown.shown(), "00:10");
    EXPECT_FALSE(countdown.panelShown()) << "more time closes the panel";
    // The extra time is 10 s, and 10.1 s is enough to use it up.
    countdown.world.seconds(10.1);
    EXPECT_TRUE(countdown.panelShown());
    EXPECT_EQ(countdown.timeUp(), "Time's Up You Are Late ");
}

TEST(CounterUpTest, CountsGameTimeUntilStopped) {
    test::HeadlessWorld world;
    world.loadScene("For AI Testing", json::array({{{"name", "Bike"}, {"components", {{{"type", "CounterUp"}}}}}}));
    world.seconds(2);
    auto& clock = world.component<CounterUp>("/Bike");
    EXPECT_NEAR(clock.secondsCount, 2.f, 0.05f);
    world.engine().time().setTimeScale(0.f);
    world.seconds(1);
    EXPECT_NEAR(clock.secondsCount, 2.f, 0.05f);
    // Time runs normally again, so from here only stopTimer can be holding the count.
    world.engine().time().setTimeScale(1.f);
    clock.stopTimer = true;
    const float stopped = clock.secondsCount;
    world.seconds(3);
    EXPECT_EQ(clock.secondsCount, stopped);
}
