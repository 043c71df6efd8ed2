/*
 * Checks the class-level reports of Data and the progression text built from stored preferences.
 * Data's calls go to the engine of the live Data object, or else to one set with useEngine, and
 * the tests read the resulting analytics events and log lines. Progression takes its engine as an
 * argument and its mode and level from PrefsManager, so the preferences must be set before each
 * send.
 */
#include "services/Data.hpp"

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/analytics/analytics.hpp"
#include "services/Progression.hpp"

#include <gtest/gtest.h>

#include <functional>

using eng::Analytics;
using eng::ProgressionStatus;
using Json = nlohmann::ordered_json;

namespace {

const nlohmann::json kDataScene = nlohmann::json::parse(R"([{"name": "Data", "components": [{"type": "Data"}]}])");

// A world whose analytics is initialized, optionally with a live Data object.
struct World {
    // Analytics is initialized here so that events can be read back. Without Data the scene is
    // empty, which leaves the class calls without a live object.
    explicit World(bool withData) {
        world.loadScene("Menu", withData ? kDataScene : nlohmann::json::array());
        world.frames(1);
        Analytics::of(world.engine()).initialize();
    }
    const std::vector<Json>& events() { return Analytics::of(world.engine()).events(); }
    test::HeadlessWorld world;
};

class DataTest : public ::testing::Test {
protected:
    // The engine given to Data is held statically and would outlast the test's world, so it is
    // cleared after each test.
    void TearDown() override { Data::useEngine(nullptr); }
};

// Returns the keys in their stored order. The ordered Json type keeps insertion order, so
// comparing two results checks the order of the parameters as well as their names.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

} // namespace

TEST_F(DataTest, LevelReportsCarryTheirParametersInOrderWithTheirTypes) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* event;
        Json parameters;
    };
    const Case cases[] = {
        {"complete", [] { Data::SendCompleteEvent(3, 1250, 2); }, "level_complete_report",
         Json{{"LevelNo", "Level 3"}, {"Score", 1250}, {"Bus Index", 2}}},
        {"complete, first level and vehicle", [] { Data::SendCompleteEvent(1, 0, 0); }, "level_complete_report",
         Json{{"LevelNo", "Level 1"}, {"Score", 0}, {"Bus Index", 0}}},
        {"fail", [] { Data::SendFailEvent(12, 40, "Time Up"); }, "level_fail_report",
         Json{{"LevelNo", "Level 12"}, {"Score", 40}, {"Reason", "Time Up"}}},
    };
    World w(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        ASSERT_FALSE(w.events().empty());
        const Json& event = w.events().back();
        EXPECT_EQ(event["type"], "custom");
        EXPECT_EQ(event["name"], c.event);
        const Json& parameters = event["parameters"];
        EXPECT_EQ(keysOf(parameters), keysOf(c.parameters));
        for (const auto& [key, expected] : c.parameters.items()) {
            SCOPED_TRACE(key);
            // The type is compared on its own because the JSON library treats 1250 and 1250.0 as
            // equal.
            EXPECT_EQ(parameters[key].type(), expected.type()) << parameters[key];
            EXPECT_EQ(parameters[key], expected);
        }
    }
    // The world is shared by the cases, so three cases leaving three events shows that each call
    // sends one.
    EXPECT_EQ(w.events().size(), std::size(cases));
}

// The second scene has no Data object of its own, so the one found there, and the engine the event
// reaches, come from the first.
TEST_F(DataTest, SurvivesSceneLoads) {
    World w(true);
    w.world.loadScene("Level", nlohmann::json::array({{{"name", "Ground"}}}));
    w.world.frames(2);
    EXPECT_EQ(w.world.engine().activeSceneName(), "Level");
    EXPECT_NE(w.world.engine().find("/Data"), nullptr);
    Data::SendFailEvent(2, 5, "Crashed");
    EXPECT_EQ(w.events().size(), 1u);
}

// Each case makes the same three calls: two reports, which become two events, and one reward,
// which becomes a log line. A live Data object wins even when another engine is given; once it is
// destroyed the given engine takes over, and with neither the calls do nothing.
TEST_F(DataTest, ClassOperationsReachTheLiveObjectsEngineElseTheOneGiven) {
    enum class Given { None, Other };
    struct Case {
        const char* name;
        bool liveData;
        bool destroyData; // the Data object is removed before sending
        Given given;
        bool reachesWorld;
        bool reachesOther;
    };
    const Case cases[] = {
        {"live Data comes first", true, false, Given::Other, true, false},
        {"no Data: the engine given", false, false, Given::Other, false, true},
        {"Data destroyed: the engine given", true, true, Given::Other, false, true},
        {"neither: nothing happens", false, false, Given::None, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.liveData);
        test::HeadlessWorld other;
        if (c.destroyData) {
            w.world.engine().destroy(w.world.object("/Data"));
            // The frame lets the removal take effect before the calls are made.
            w.world.frames(1);
        }
        Data::useEngine(c.given == Given::Other ? &other.engine() : nullptr);
        w.world.log().clear();

        Data::SendCompleteEvent(4, 10, 1);
        Data::SendFailEvent(4, 10, "Crashed");
        Data::RewardedAdWatched();

        EXPECT_EQ(w.events().size(), c.reachesWorld ? 2u : 0u);
        EXPECT_EQ(w.world.log().contains("Reward Received"), c.reachesWorld);
        // The second world never sets up analytics itself, so the service being there at all shows
        // that a report reached it.
        auto* otherAnalytics = other.engine().service<Analytics>();
        EXPECT_EQ(otherAnalytics != nullptr, c.reachesOther);
        EXPECT_EQ(other.log().contains("Reward Received"), c.reachesOther);
        // The other engine ends with this round, so Data must let go of it first.
        Data::useEngine(nullptr);
    }
}

// Each case has a fresh store, and a value left out is not written, so the last case shows the
// defaults: mode free and level 1.
TEST(Progression, TextOfTheStoredModeAndLevel) {
    struct Case {
        std::optional<std::string> mode;
        std::optional<int> level;
        const char* text;
    };
    const Case cases[] = {
        {"free", 3, "Mode free Level 3"},
        {"CareerMode", 12, "Mode CareerMode Level 12"},
        {"CareerMode", 7, "Mode CareerMode Level 7"},
        {std::nullopt, std::nullopt, "Mode free Level 1"}, // nothing stored yet
    };
    eng::Log log(eng::Log::Options{.toStderr = false, .file = {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        eng::PreferenceStore store(log);
        PrefsManager::useStore(&store);
        if (c.mode) PrefsManager::SetGameMode(*c.mode);
        if (c.level) PrefsManager::SetCurrentLevel(*c.level);
        EXPECT_EQ(skyshift::progressionText(), c.text);
        // The store is a local of this round, so PrefsManager must drop its pointer before the
        // store is destroyed.
        PrefsManager::useStore(nullptr);
    }
}

// Mode and level change between the sends, and each event keeps the values of its own moment:
// level 3 in free mode first, then level 4 in CareerMode. No Data object is needed, since the
// engine is passed in.
TEST(Progression, SendingReadsTheStoreAtThatMoment) {
    World w(false);
    PrefsManager::SetCurrentLevel(3);
    skyshift::sendProgression(w.world.engine(), ProgressionStatus::Start);
    PrefsManager::SetGameMode("CareerMode");
    PrefsManager::SetCurrentLevel(4);
    skyshift::sendProgression(w.world.engine(), ProgressionStatus::Complete);
    skyshift::sendProgression(w.world.engine(), ProgressionStatus::Fail);

    ASSERT_EQ(w.events().size(), 3u);
    EXPECT_EQ(w.events()[0]["status"], "start");
    EXPECT_EQ(w.events()[0]["progression"], "Mode free Level 3");
    EXPECT_EQ(w.events()[1]["status"], "complete");
    EXPECT_EQ(w.events()[1]["progression"], "Mode CareerMode Level 4");
    EXPECT_EQ(w.events()[2]["status"], "fail");
}
