/*
 * Checks the saved preferences: their keys, defaults, accepted ranges and listing. PrefsManager is
 * static and works on whichever store was attached last, so the fixture attaches a fresh one for
 * each test and detaches it afterwards. Tests write through a setter and look in the store, or
 * plant a raw value in the store and read it through a getter, which keeps the two directions
 * apart. One table of integer preferences drives the common checks, and two helpers move
 * everything away from its default and verify that it came back.
 */
#include "core/PrefsManager.hpp"

#include "engine/log.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <map>
#include <set>
#include <string_view>

using eng::PreferenceStore;
using Type = PrefsManager::KeyInfo::Type;

namespace {

// One integer preference with its accessors. The key is spelled out beside the constant, so that
// changing the constant, which would orphan players' saved values, fails a test.
struct IntPref {
    const char* constant;
    const char* key;
    int defaultValue;
    int (*get)();
    void (*set)(int);
};

// 17 rows but 15 different keys: gameQuality and Quality name the same one, and playerFive shares
// the key of playerFour. A new integer preference needs a row here to be covered, and the key
// count in the listing test has to follow.
const IntPref intPrefs[] = {
    {PrefsManager::level, "LEVEL", 1, PrefsManager::GetCurrentLevel, PrefsManager::SetCurrentLevel},
    {PrefsManager::unlockLevel, "UNLOCKLEVEL", 1, PrefsManager::GetLevelLocking, PrefsManager::SetLevelLocking},
    {PrefsManager::selectedPlayer, "SELECTEDPlayer", 0, PrefsManager::GetSelectedPlayerValue,
     PrefsManager::SetSelectedPlayerValue},
    {PrefsManager::coinsEarned, "COINSEARNED", 0, PrefsManager::GetCoinsValue, PrefsManager::SetCoinsValue},
    {PrefsManager::gameQuality, "Quality", 6, PrefsManager::GetGameQuality, PrefsManager::SetGameQuality},
    {PrefsManager::Quality, "Quality", 6, PrefsManager::GetGameQuality, PrefsManager::SetGameQuality},
    {PrefsManager::Tutorialscreen, "Tutorialscreen", 1, PrefsManager::GetTutorial, PrefsManager::SetTutorial},
    {PrefsManager::playerOne, "playerOne", 0, PrefsManager::GetPlayerOneState, PrefsManager::SetPlayerOneState},
    {PrefsManager::playerTwo, "playerTwo", 0, PrefsManager::GetPlayerTwoState, PrefsManager::SetPlayerTwoState},
    {PrefsManager::playerThree, "playerThree", 0, PrefsManager::GetPlayerThreeState,
     PrefsManager::SetPlayerThreeState},
    {PrefsManager::playerFour, "playerFour", 0, PrefsManager::GetPlayerFourState, PrefsManager::SetPlayerFourState},
    {PrefsManager::playerFive, "playerFour", 0, PrefsManager::GetPlayerFiveState, PrefsManager::SetPlayerFiveState},
    {PrefsManager::playerSix, "playerSix", 0, PrefsManager::GetPlayerSixState, PrefsManager::SetPlayerSixState},
    {PrefsManager::playerSeven, "playerSeven", 0, PrefsManager::GetPlayerSevenState,
     PrefsManager::SetPlayerSevenState},
    {PrefsManager::playerEight, "playerEight", 0, PrefsManager::GetPlayerEightState,
     PrefsManager::SetPlayerEightState},
    {PrefsManager::playerNine, "playerNine", 0, PrefsManager::GetPlayerNineState, PrefsManager::SetPlayerNineState},
    {PrefsManager::playerTen, "playerTen", 0, PrefsManager::GetPlayerTenState, PrefsManager::SetPlayerTenState},
};

// Adding 5 moves every integer off its default (0 to 5, 1 to 6, 6 to 11). Some results are outside
// the playable range, which is fine because setters store them as given. Rows that share a key
// also share a default, so the second write changes nothing.
void setEveryPrefToANonDefault() {
    for (const IntPref& pref : intPrefs) pref.set(pref.defaultValue + 5);
    PrefsManager::SetSound(0.35f);
    PrefsManager::SetGameMode("CareerMode");
    PrefsManager::SetGhost(PrefsManager::kNoGhost);
    // Records get values that differ by level where they can: level 3 gets 23 s and 30 coins.
    for (int level = 1; level <= PrefsManager::kRecordLevels; ++level) {
        PrefsManager::SetBestTime(level, 20.f + static_cast<float>(level));
        PrefsManager::SetBestStars(level, 2);
        PrefsManager::SetBestCoins(level, 10 * level);
    }
}

// Reads through the getters only, so it serves an empty store and a missing one alike.
void expectEveryDefault() {
    for (const IntPref& pref : intPrefs) EXPECT_EQ(pref.get(), pref.defaultValue) << pref.key;
    EXPECT_EQ(PrefsManager::GetSound(), 1.0f);
    EXPECT_EQ(PrefsManager::GetGameMode(), "free");
    EXPECT_EQ(PrefsManager::GetGhost(), PrefsManager::kBestRideGhost);
    for (int level = 1; level <= PrefsManager::kRecordLevels; ++level) {
        // No record is a missing time, not 0, while stars and coins start at 0.
        EXPECT_EQ(PrefsManager::GetBestTime(level), std::nullopt) << level;
        EXPECT_EQ(PrefsManager::GetBestStars(level), 0) << level;
        EXPECT_EQ(PrefsManager::GetBestCoins(level), 0) << level;
    }
}

// PrefsManager keeps a pointer to the store between calls, so TearDown has to clear it before the
// members go. The log comes before the store that is built on it.
class PrefsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { PrefsManager::useStore(&store); }
    void TearDown() override { PrefsManager::useStore(nullptr); }

    eng::Log log{eng::Log::Options{.toStderr = false, .file = {}}};
    PreferenceStore store{log};
};

TEST_F(PrefsManagerTest, FreshStoreReadsEveryDefault) { expectEveryDefault(); }

TEST_F(PrefsManagerTest, EachOperationUsesItsOwnKey) {
    for (const IntPref& pref : intPrefs) {
        SCOPED_TRACE(pref.key);
        EXPECT_STREQ(pref.constant, pref.key);
        // Cleared for each row, so that exactly one entry afterwards proves that the setter wrote
        // its own key and no other.
        store.deleteAll();
        pref.set(41);
        // 41 is beyond what some getters accept, so the raw value is read from the store; -1 would
        // mean that the key is absent.
        EXPECT_EQ(store.getInt(pref.key, -1), 41);
        ASSERT_EQ(store.entries().size(), 1u) << "the setter wrote another key as well";
        // A value every key can hold (an ownership flag holds 0 or 1) that is no default.
        const int readable = pref.defaultValue == 0 && std::string_view(pref.key).starts_with("player") ? 1 : 7;
        // Written past the setter: a getter that remembered the 41 from above would fail.
        // SELECTEDPlayer does not begin with a lower-case "player", so it is tried with 7, which
        // it can hold.
        store.setInt(pref.key, readable);
        EXPECT_EQ(pref.get(), readable) << "the getter must read the store, not a copy";
    }

    // Emptied again so that the three keys written below are the only entries counted at the end.
    store.deleteAll();
    PrefsManager::SetSound(0.35f);
    EXPECT_EQ(store.getFloat("sounds", -1.0f), 0.35f);
    EXPECT_EQ(PrefsManager::GetSound(), 0.35f);

    PrefsManager::SetGameMode("CareerMode");
    EXPECT_EQ(store.getString("Mode", ""), "CareerMode");
    EXPECT_EQ(PrefsManager::GetGameMode(), "CareerMode");
    PrefsManager::SetGhost(PrefsManager::kAutopilotGhost);
    // The ghost choice is saved as a number, so renumbering its values would change the meaning of
    // existing saves.
    EXPECT_EQ(store.getInt("Ghost", -1), 2);
    EXPECT_EQ(PrefsManager::GetGhost(), PrefsManager::kAutopilotGhost);
    EXPECT_EQ(store.entries().size(), 3u);
}

// Each level keeps its records under its own keys; a level the career does not have keeps
// none, and a stored time no ride can take reads as no record at all.
TEST_F(PrefsManagerTest, RecordsAreKeptPerCareerLevelAndImpossibleTimesReadAsNone) {
    PrefsManager::SetBestTime(3, 41.5f);
    PrefsManager::SetBestStars(3, 2);
    PrefsManager::SetBestCoins(3, 70);
    // The level number is appended to the key's name, here 3 to "BestTime".
    EXPECT_EQ(store.getFloat("BestTime3", -1.f), 41.5f);
    EXPECT_EQ(store.getInt("BestStars3", -1), 2);
    EXPECT_EQ(store.getInt("BestCoins3", -1), 70);
    EXPECT_EQ(PrefsManager::GetBestTime(3), 41.5f);
    EXPECT_EQ(PrefsManager::GetBestTime(4), std::nullopt);
    EXPECT_EQ(store.entries().size(), 3u);

    // The values just outside both ends of the valid range, 1 to kRecordLevels, and a negative
    // one.
    for (int outside : {0, -1, PrefsManager::kRecordLevels + 1}) {
        PrefsManager::SetBestTime(outside, 10.f);
        PrefsManager::SetBestStars(outside, 3);
        PrefsManager::SetBestCoins(outside, 5);
        EXPECT_EQ(PrefsManager::GetBestTime(outside), std::nullopt) << outside;
        EXPECT_EQ(PrefsManager::GetBestStars(outside), 0) << outside;
    }
    EXPECT_EQ(store.entries().size(), 3u) << "a level outside the career wrote a key";

    // Planted directly in the store, as a damaged or edited save would hold them: a negative time,
    // a wrong type and a NaN. All three read as no record, while a star count of 9 is lowered to
    // the maximum of 3.
    store.setFloat("BestTime5", -2.f);
    store.setInt("BestTime6", 30); // another type than a time
    store.setFloat("BestTime7", std::numeric_limits<float>::quiet_NaN());
    store.setInt("BestStars5", 9);
    for (int level : {5, 6, 7}) EXPECT_EQ(PrefsManager::GetBestTime(level), std::nullopt) << level;
    EXPECT_EQ(PrefsManager::GetBestStars(5), 3);
}

// Both vehicles use the key "playerFour", so a write through either setter shows in the other's
// getter. Vehicle six stays 0, which shows that the sharing ends with this pair.
TEST_F(PrefsManagerTest, VehiclesFourAndFiveShareOneFlag) {
    PrefsManager::SetPlayerFourState(1);
    EXPECT_EQ(PrefsManager::GetPlayerFiveState(), 1);
    PrefsManager::SetPlayerFiveState(0);
    EXPECT_EQ(PrefsManager::GetPlayerFourState(), 0);
    PrefsManager::SetPlayerFiveState(1);
    EXPECT_EQ(PrefsManager::GetPlayerFourState(), 1);
    EXPECT_EQ(PrefsManager::GetPlayerSixState(), 0);
}

TEST_F(PrefsManagerTest, DeleteAllRestoresEveryDefault) {
    // A fresh store already reads as defaults, so without this step the test would pass even if
    // nothing were deleted.
    setEveryPrefToANonDefault();
    PrefsManager::DeleteAll();
    // The keys have to be gone, not rewritten with their default values.
    EXPECT_TRUE(store.entries().empty());
    expectEveryDefault();
}

TEST_F(PrefsManagerTest, KeysListsEachStoredKeyOnceWithItsType) {
    // Every preference must be stored first, since the store's entries are then the full list that
    // Keys() is compared with.
    setEveryPrefToANonDefault();
    std::map<std::string, Type> stored;
    for (const auto& entry : store.entries()) stored.emplace(entry.key, entry.type);

    std::map<std::string, Type> listed;
    for (const auto& info : PrefsManager::Keys())
        EXPECT_TRUE(listed.emplace(info.key, info.type).second) << info.key << " is listed twice";
    EXPECT_EQ(listed, stored);
    // The 18 are the 15 different integer keys of the table plus sounds, Mode and Ghost; each
    // level adds a time, a star count and a coin count.
    EXPECT_EQ(listed.size(), 18u + 3u * PrefsManager::kRecordLevels);
    EXPECT_EQ(listed.at("sounds"), Type::Float);
    EXPECT_EQ(listed.at("BestTime10"), Type::Float);
    EXPECT_EQ(listed.at("BestStars1"), Type::Integer);
    EXPECT_EQ(listed.at("BestCoins7"), Type::Integer);
    EXPECT_EQ(listed.at("Mode"), Type::Text);
}

TEST_F(PrefsManagerTest, WithoutAStoreGettersAnswerDefaultsAndSettersDoNothing) {
    // The fixture's store is detached but still alive, so the last check can show that no setter
    // reached it.
    PrefsManager::useStore(nullptr);
    setEveryPrefToANonDefault();
    expectEveryDefault();
    PrefsManager::DeleteAll();
    EXPECT_TRUE(store.entries().empty());
}

// A stored value the game cannot play is read as the nearest one it can, said once in the log,
// and stays stored as it is.
TEST_F(PrefsManagerTest, ValuesOutOfRangeAreReadAsTheNearestPlayableOneAndLoggedOnce) {
    // Rows where `used` equals `stored` are accepted values and must stay silent. Levels have no
    // upper limit at 14, and coins may be negative.
    const struct {
        const char* key;
        int stored;
        int (*get)();
        int used;
    } cases[] = {
        {"LEVEL", 0, PrefsManager::GetCurrentLevel, 1},
        {"LEVEL", -7, PrefsManager::GetCurrentLevel, 1},
        {"LEVEL", 14, PrefsManager::GetCurrentLevel, 14},
        {"UNLOCKLEVEL", 0, PrefsManager::GetLevelLocking, 1},
        {"UNLOCKLEVEL", 11, PrefsManager::GetLevelLocking, 11},
        {"SELECTEDPlayer", 10, PrefsManager::GetSelectedPlayerValue, 9},
        {"SELECTEDPlayer", -1, PrefsManager::GetSelectedPlayerValue, 0},
        {"SELECTEDPlayer", 9, PrefsManager::GetSelectedPlayerValue, 9},
        {"playerOne", 2, PrefsManager::GetPlayerOneState, 1},
        {"playerFour", 2, PrefsManager::GetPlayerFiveState, 1},
        {"playerNine", -1, PrefsManager::GetPlayerNineState, 0},
        {"COINSEARNED", -5, PrefsManager::GetCoinsValue, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // A new log for each row, so that the count below covers this row's reads alone.
        eng::Log heard{eng::Log::Options{.toStderr = false, .file = {}}};
        PrefsManager::useStore(&store, &heard);
        store.deleteAll();
        store.setInt(c.key, c.stored);
        // Three reads, yet the warning may appear only once.
        for (int read = 0; read < 3; ++read) EXPECT_EQ(c.get(), c.used);
        // The odd fallback would show up if the key had been removed.
        EXPECT_EQ(store.getInt(c.key, 12345), c.stored) << "nothing is written back";
        // For the seventh row but one before it, the text is "stored SELECTEDPlayer 10 is out of
        // range; using 9".
        const std::string line = "stored " + std::string(c.key) + " " + std::to_string(c.stored) + " is out of range; using " +
                                 std::to_string(c.used);
        EXPECT_EQ(heard.count(eng::LogLevel::Warning), c.used == c.stored ? 0u : 1u);
        EXPECT_EQ(heard.contains(line), c.used != c.stored);
    }
}

} // namespace
