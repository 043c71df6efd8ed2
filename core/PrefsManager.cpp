/*
 * Keeps the game's settings and progress in one attached preference store. Getters and setters
 * pass through a few typed helpers that cope with a missing store, and bounded integers also pass
 * through a clamp that reports odd values. Record keys for the levels are built once into a table,
 * which serves the lookups, the key list and the merge rules. useStore comes first: until then
 * getters answer defaults and written values are dropped.
 */
#include "core/PrefsManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"

namespace {

using Type = PrefsManager::KeyInfo::Type;

// playerFive and Quality have no entry because their constants hold the same strings as playerFour
// and gameQuality. The size has to follow the list: with too few entries the rest would be filled
// with null keys.
constexpr std::array<PrefsManager::KeyInfo, 18> fixedKeys{{
    {PrefsManager::level, Type::Integer},
    {PrefsManager::unlockLevel, Type::Integer},
    {PrefsManager::selectedPlayer, Type::Integer},
    {PrefsManager::coinsEarned, Type::Integer},
    {PrefsManager::gameMode, Type::Text},
    {PrefsManager::gameQuality, Type::Integer},
    {PrefsManager::Sounds, Type::Float},
    {PrefsManager::Tutorialscreen, Type::Integer},
    {PrefsManager::playerOne, Type::Integer},
    {PrefsManager::playerTwo, Type::Integer},
    {PrefsManager::playerThree, Type::Integer},
    {PrefsManager::playerFour, Type::Integer}, // also playerFive
    {PrefsManager::playerSix, Type::Integer},
    {PrefsManager::playerSeven, Type::Integer},
    {PrefsManager::playerEight, Type::Integer},
    {PrefsManager::playerNine, Type::Integer},
    {PrefsManager::playerTen, Type::Integer},
    {PrefsManager::ghost, Type::Integer},
}};

// "BestTime1" ... for every career level, built once.
struct RecordKeys {
    // Indexed by record kind, then by level - 1. These strings own the characters that the entries
    // of `all` point to.
    std::array<std::array<std::string, PrefsManager::kRecordLevels>, 3> names;
    // The fixed keys, then the record keys. The latter point into `names`, so a copy of this
    // object would still point into the original.
    std::vector<PrefsManager::KeyInfo> all;
    RecordKeys() {
        all.assign(fixedKeys.begin(), fixedKeys.end());
        // The order has to match RecordKind, whose values index `names`: swapping two rows would
        // file times under the stars' keys.
        const std::array<std::pair<const char*, Type>, 3> kinds{
            {{PrefsManager::bestTime, Type::Float}, {PrefsManager::bestStars, Type::Integer}, {PrefsManager::bestCoins, Type::Integer}}};
        // Level 1 goes to slot 0 and level 10 to slot 9, so "BestTime10" is names[0][9].
        for (std::size_t kind = 0; kind < kinds.size(); ++kind)
            for (int level = 1; level <= PrefsManager::kRecordLevels; ++level)
                names[kind][static_cast<std::size_t>(level - 1)] = kinds[kind].first + std::to_string(level);
        // Pointers are taken only after every name has its final text, since assigning to a string
        // can move its characters. With 3 kinds of 10 levels, `all` ends up with 18 + 30 = 48
        // entries.
        for (std::size_t kind = 0; kind < kinds.size(); ++kind)
            for (const auto& name : names[kind]) all.push_back({name.c_str(), kinds[kind].second});
    }
};

// Built on the first call and kept until the program ends, so the key pointers handed out stay
// valid throughout.
const RecordKeys& recordKeys() {
    static const RecordKeys keys;
    return keys;
}

enum RecordKind : std::size_t { kTime, kStars, kCoins };

// The key of a level's record, or nullptr for a level that keeps none.
const char* recordKey(RecordKind kind, int level) {
    // Tested before the subtraction below: level 0 would otherwise become a huge unsigned index.
    if (level < 1 || level > PrefsManager::kRecordLevels) return nullptr;
    return recordKeys().names[kind][static_cast<std::size_t>(level - 1)].c_str();
}

// Upper bound for values that are only limited from below.
constexpr int kNoLimit = std::numeric_limits<int>::max();
constexpr int kLastVehicle = 9; // the showroom's vehicles are 0 to 9

} // namespace

std::span<const PrefsManager::KeyInfo> PrefsManager::Keys() { return recordKeys().all; }

// The store and log are kept as plain pointers and not owned, so the caller keeps them alive until
// it attaches others or detaches with nullptr. Clearing `reported_` lets odd values in the new
// store be logged afresh.
void PrefsManager::useStore(eng::PreferenceStore* store, eng::Log* log) {
    store_ = store;
    log_ = log;
    reported_.clear();
    if (!store) return;
    // Two games on one data folder both keep their progress: the one that could not save
    // adds the coins it earned to what the other stored, and a level or vehicle either
    // unlocked stays unlocked.
    using Rule = eng::PreferenceStore::MergeRule;
    store->setMergeRule(coinsEarned, Rule::Add);
    store->setMergeRule(unlockLevel, Rule::Max);
    // playerFive needs no rule of its own, as it is the same key as playerFour.
    for (const char* flag : {playerOne, playerTwo, playerThree, playerFour, playerSix, playerSeven, playerEight,
                             playerNine, playerTen})
        store->setMergeRule(flag, Rule::Max);
    // Records only ever improve, whichever game saved first.
    for (int level = 1; level <= kRecordLevels; ++level) {
        // A shorter time is the better one, hence Min here and Max for stars and coins. The loop
        // stays within 1 to kRecordLevels, so recordKey never gives nullptr here.
        store->setMergeRule(recordKey(kTime, level), Rule::Min);
        store->setMergeRule(recordKey(kStars, level), Rule::Max);
        store->setMergeRule(recordKey(kCoins, level), Rule::Max);
    }
}

int PrefsManager::getInt(const char* key, int defaultValue) {
    return store_ ? store_->getInt(key, defaultValue) : defaultValue;
}

// Clamps what is read and leaves the store untouched: a stored vehicle 12 is read as 9 while 12
// stays stored. `lowest` must not exceed `highest`, as std::clamp requires.
int PrefsManager::getIntWithin(const char* key, int defaultValue, int lowest, int highest) {
    const int stored = getInt(key, defaultValue);
    const int used = std::clamp(stored, lowest, highest);
    if (used == stored) return stored;
    const auto it = reported_.find(key);
    // Only the last odd value per key is remembered: 12, 12, 15 logs twice, and 12, 15, 12 logs
    // three times. This keeps a getter that is called often from filling the log.
    if (it == reported_.end() || it->second != stored) {
        reported_.insert_or_assign(key, stored);
        if (log_)
            log_->warning("preferences: stored " + std::string(key) + " " + std::to_string(stored) +
                          " is out of range; using " + std::to_string(used) + " until it is changed");
    }
    return used;
}
void PrefsManager::setInt(const char* key, int value) {
    if (store_) store_->setInt(key, value);
}
float PrefsManager::getFloat(const char* key, float defaultValue) {
    return store_ ? store_->getFloat(key, defaultValue) : defaultValue;
}
void PrefsManager::setFloat(const char* key, float value) {
    if (store_) store_->setFloat(key, value);
}
std::string PrefsManager::getString(const char* key, const char* defaultValue) {
    return store_ ? store_->getString(key, defaultValue) : std::string(defaultValue);
}
void PrefsManager::setString(const char* key, const std::string& value) {
    if (store_) store_->setString(key, value);
}

// Only the lower bound is enforced, so a level above kRecordLevels comes back as stored, though it
// has no records.
int PrefsManager::GetCurrentLevel() { return getIntWithin(level, 1, 1, kNoLimit); }
// Setters write the value as given; the range is applied when it is read back.
void PrefsManager::SetCurrentLevel(int value) { setInt(level, value); }
int PrefsManager::GetLevelLocking() { return getIntWithin(unlockLevel, 1, 1, kNoLimit); }
void PrefsManager::SetLevelLocking(int value) { setInt(unlockLevel, value); }
int PrefsManager::GetSelectedPlayerValue() { return getIntWithin(selectedPlayer, 0, 0, kLastVehicle); }
void PrefsManager::SetSelectedPlayerValue(int value) { setInt(selectedPlayer, value); }
int PrefsManager::GetCoinsValue() { return getInt(coinsEarned, 0); }
void PrefsManager::SetCoinsValue(int value) { setInt(coinsEarned, value); }
std::string PrefsManager::GetGameMode() { return getString(gameMode, "free"); }
void PrefsManager::SetGameMode(const std::string& value) { setString(gameMode, value); }
int PrefsManager::GetGameQuality() { return getInt(gameQuality, 6); }
void PrefsManager::SetGameQuality(int value) { setInt(gameQuality, value); }
float PrefsManager::GetSound() { return getFloat(Sounds, 1.0f); }
void PrefsManager::SetSound(float value) { setFloat(Sounds, value); }
int PrefsManager::GetTutorial() { return getInt(Tutorialscreen, 1); }
void PrefsManager::SetTutorial(int value) { setInt(Tutorialscreen, value); }
PrefsManager::GhostChoice PrefsManager::GetGhost() {
    // The clamp to 0..2 comes before the cast, so the result is always one of the named choices.
    // With nothing stored, the best ride's ghost is chosen.
    return static_cast<GhostChoice>(getIntWithin(ghost, kBestRideGhost, kNoGhost, kAutopilotGhost));
}
void PrefsManager::SetGhost(GhostChoice choice) { setInt(ghost, choice); }

// Ownership flags read as 0 or 1: a stored 5 counts as 1, a stored -3 or a missing key as 0.
int PrefsManager::GetPlayerOneState() { return getIntWithin(playerOne, 0, 0, 1); }
void PrefsManager::SetPlayerOneState(int value) { setInt(playerOne, value); }
int PrefsManager::GetPlayerTwoState() { return getIntWithin(playerTwo, 0, 0, 1); }
void PrefsManager::SetPlayerTwoState(int value) { setInt(playerTwo, value); }
int PrefsManager::GetPlayerThreeState() { return getIntWithin(playerThree, 0, 0, 1); }
void PrefsManager::SetPlayerThreeState(int value) { setInt(playerThree, value); }
int PrefsManager::GetPlayerFourState() { return getIntWithin(playerFour, 0, 0, 1); }
void PrefsManager::SetPlayerFourState(int value) { setInt(playerFour, value); }
int PrefsManager::GetPlayerFiveState() { return getIntWithin(playerFive, 0, 0, 1); }
// Writes playerFour's key, so it changes what GetPlayerFourState answers as well.
void PrefsManager::SetPlayerFiveState(int value) { setInt(playerFive, value); }
int PrefsManager::GetPlayerSixState() { return getIntWithin(playerSix, 0, 0, 1); }
void PrefsManager::SetPlayerSixState(int value) { setInt(playerSix, value); }
int PrefsManager::GetPlayerSevenState() { return getIntWithin(playerSeven, 0, 0, 1); }
void PrefsManager::SetPlayerSevenState(int value) { setInt(playerSeven, value); }
int PrefsManager::GetPlayerEightState() { return getIntWithin(playerEight, 0, 0, 1); }
void PrefsManager::SetPlayerEightState(int value) { setInt(playerEight, value); }
int PrefsManager::GetPlayerNineState() { return getIntWithin(playerNine, 0, 0, 1); }
void PrefsManager::SetPlayerNineState(int value) { setInt(playerNine, value); }
int PrefsManager::GetPlayerTenState() { return getIntWithin(playerTen, 0, 0, 1); }
void PrefsManager::SetPlayerTenState(int value) { setInt(playerTen, value); }

std::optional<float> PrefsManager::GetBestTime(int level) {
    const char* key = recordKey(kTime, level);
    if (!key || !store_ || !store_->hasKey(key)) return std::nullopt;
    // The default of -1 falls under the negative test below, so a read that falls back to it ends
    // as no record.
    const float seconds = store_->getFloat(key, -1.f);
    // A time that no ride can take (negative, not a number, or stored as another type) is none.
    if (!std::isfinite(seconds) || seconds < 0.f) return std::nullopt;
    return seconds;
}
// Stores without comparing, so a slower time would replace a faster one; the caller decides
// whether it is a record. Levels that keep no records are ignored.
void PrefsManager::SetBestTime(int level, float seconds) {
    if (const char* key = recordKey(kTime, level)) setFloat(key, seconds);
}
// 0 means no stars, no record yet or a level that keeps none; a stored 7 is read as 3.
int PrefsManager::GetBestStars(int level) {
    const char* key = recordKey(kStars, level);
    return key ? getIntWithin(key, 0, 0, 3) : 0;
}
void PrefsManager::SetBestStars(int level, int stars) {
    if (const char* key = recordKey(kStars, level)) setInt(key, stars);
}
int PrefsManager::GetBestCoins(int level) {
    const char* key = recordKey(kCoins, level);
    return key ? getIntWithin(key, 0, 0, kNoLimit) : 0;
}
void PrefsManager::SetBestCoins(int level, int coins) {
    if (const char* key = recordKey(kCoins, level)) setInt(key, coins);
}

// The store stays attached, so later setters go on writing to it.
void PrefsManager::DeleteAll() {
    if (store_) store_->deleteAll();
}
