// An objective level through the real game: the intro, the objectives with their fade, the end.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;

namespace {

const std::string kLevel = "/Levels/Level6/Objectives";

using test::firstTime;
using test::snap;
const json& handler(const json& dump) { return fieldsOf(dump, kLevel, "ObjectiveHandler"); }
double fadeAlpha(const json& dump) { return fieldsOf(dump, kLevel + "/Overlay/Fade", "Image")["color"][3]; }
bool hasIntro(const json& dump) {
    for (const auto& c : objectIn(dump, kLevel + "/Intro")["components"])
        if (c["type"] == "LevelIntro") return true;
    return false;
}

} // namespace

TEST(ObjectiveLevelTest, TheIntroRunsThenObjectivesAdvanceWithTheFadeAndTheLastCompletesAfterFiveSeconds) {
    test::ScriptedRun run("objective_level.txt");
    run.snapshotsEvery(0.05, 17.0, 0.05);
    const auto result = run.run(17.1, {"--set", "Mode=CareerMode", "--set", "LEVEL=6"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // The intro: camera and banner for 4 s, nothing to do yet; then it hands over and goes.
    const json& intro = run.at(3.9);
    EXPECT_TRUE(isActive(intro, kLevel + "/IntroCam/Lens"));
    EXPECT_TRUE(isActive(intro, kLevel + "/Overlay/IntroBanner"));
    EXPECT_FALSE(handler(intro)["Started"].get<bool>());
    EXPECT_FALSE(isActive(intro, kLevel + "/Flag"));
    const json& after = run.at(4.1);
    EXPECT_FALSE(isActive(after, kLevel + "/IntroCam/Lens"));
    EXPECT_FALSE(isActive(after, kLevel + "/Overlay/IntroBanner"));
    EXPECT_TRUE(handler(after)["Started"].get<bool>());
    EXPECT_TRUE(isActive(after, kLevel + "/Flag"));
    EXPECT_FALSE(hasIntro(after));
    // The cinematic camera travels its points and leaves at the last.
    EXPECT_GT(objectIn(run.at(3.0), kLevel + "/IntroCam")["position"][2].get<double>(), 40.0);
    EXPECT_FALSE(isActive(run.at(17.0), kLevel + "/IntroCam"));

    // The flag: the fade rises by 1 a second to 0.4, the targets appear at the peak, then it falls.
    const auto fading = firstTime(run, [](const json& d) { return handler(d)["fading"].get<bool>(); });
    ASSERT_TRUE(fading);
    EXPECT_EQ(handler(run.at(*fading))["Progress"], 1);
    EXPECT_FALSE(isActive(run.at(*fading), kLevel + "/Target1"));
    EXPECT_NEAR(fadeAlpha(run.at(snap(*fading + 0.2))), 0.2, 0.06);
    const auto swapped = firstTime(run, [](const json& d) { return isActive(d, kLevel + "/Target1"); });
    ASSERT_TRUE(swapped);
    EXPECT_NEAR(*swapped - *fading, 0.4, 0.07);
    EXPECT_EQ(handler(run.at(*swapped))["Enemies"], 3);
    const auto faded = firstTime(run, [&](const json& d) { return d["gameTime"] > *swapped && !isActive(d, kLevel + "/Overlay/Fade"); });
    ASSERT_TRUE(faded);
    EXPECT_NEAR(*faded - *swapped, 0.4, 0.07);

    // Three targets make the kill objective; the hostage comes next, and reaching it ends the list.
    EXPECT_EQ(handler(run.at(8.5))["Enemies"], 1);
    EXPECT_EQ(handler(run.at(10.5))["Progress"], 2);
    EXPECT_TRUE(isActive(run.at(10.5), kLevel + "/Hostage"));
    const auto done = firstTime(run, [](const json& d) { return handler(d)["Progress"] == 3; });
    ASSERT_TRUE(done);
    EXPECT_FALSE(isActive(run.at(snap(*done + 4.9)), "/Screens/LevelComplete"));
    EXPECT_TRUE(isActive(run.at(snap(*done + 5.1)), "/Screens/LevelComplete"));
    bool logged = false;
    for (const auto& line : run.final()["log"]) logged |= line.dump().find("Level Complete") != std::string::npos;
    EXPECT_TRUE(logged);

    // The orbit camera starts spinning once the list is done.
    const double before = fieldsOf(run.at(snap(*done - 0.1)), kLevel + "/Orbit", "OrbitCamera")["x"];
    const double later = fieldsOf(run.at(snap(*done + 1.0)), kLevel + "/Orbit", "OrbitCamera")["x"];
    EXPECT_EQ(fieldsOf(run.at(4.0), kLevel + "/Orbit", "OrbitCamera")["x"], before);
    EXPECT_NEAR(later - before, 48.0, 4.0); // 40 x the 0.02 s physics step, each of 60 frames a second
}
