#include "core/PrefsManager.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/log.hpp"

namespace {

using Type = PrefsManager::KeyInfo::Type;

constexpr std::array<PrefsManager::KeyInfo, 27> keyTable{{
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
    {PrefsManager::levelStars[0], Type::Integer},
    {PrefsManager::levelStars[1], Type::Integer},
    {PrefsManager::levelStars[2], Type::Integer},
    {PrefsManager::levelStars[3], Type::Integer},
    {PrefsManager::levelStars[4], Type::Integer},
    {PrefsManager::levelStars[5], Type::Integer},
    {PrefsManager::levelStars[6], Type::Integer},
    {PrefsManager::levelStars[7], Type::Integer},
    {PrefsManager::levelStars[8], Type::Integer},
    {PrefsManager::levelStars[9], Type::Integer},
}};

constexpr int kNoLimit = std::numeric_limits<int>::max();
constexpr int kLastVehicle = 9; // the showroom's vehicles are 0 to 9
constexpr int kMostStars = 3;

} // namespace

std::span<const PrefsManager::KeyInfo> PrefsManager::Keys() { return keyTable; }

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
    for (const char* flag : {playerOne, playerTwo, playerThree, playerFour, playerSix, playerSeven, playerEight,
                             playerNine, playerTen})
        store->setMergeRule(flag, Rule::Max);
    for (const char* stars : levelStars) store->setMergeRule(stars, Rule::Max);
}

int PrefsManager::getInt(const char* key, int defaultValue) {
    return store_ ? store_->getInt(key, defaultValue) : defaultValue;
}

int PrefsManager::getIntWithin(const char* key, int defaultValue, int lowest, int highest) {
    const int stored = getInt(key, defaultValue);
    const int used = std::clamp(stored, lowest, highest);
    if (used == stored) return stored;
    const auto it = reported_.find(key);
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

int PrefsManager::GetLevelStars(int levelNumber) {
    if (levelNumber < 1 || levelNumber > kCareerLevels) return 0;
    return getIntWithin(levelStars[levelNumber - 1], 0, 0, kMostStars);
}
void PrefsManager::RecordLevelStars(int levelNumber, int stars) {
    if (levelNumber < 1 || levelNumber > kCareerLevels) return;
    const int best = std::clamp(stars, 0, kMostStars);
    if (best > GetLevelStars(levelNumber)) setInt(levelStars[levelNumber - 1], best);
}
int PrefsManager::GetCareerStars() {
    int total = 0;
    for (int n = 1; n <= kCareerLevels; ++n) total += GetLevelStars(n);
    return total;
}

int PrefsManager::GetCurrentLevel() { return getIntWithin(level, 1, 1, kNoLimit); }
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

int PrefsManager::GetPlayerOneState() { return getIntWithin(playerOne, 0, 0, 1); }
void PrefsManager::SetPlayerOneState(int value) { setInt(playerOne, value); }
int PrefsManager::GetPlayerTwoState() { return getIntWithin(playerTwo, 0, 0, 1); }
void PrefsManager::SetPlayerTwoState(int value) { setInt(playerTwo, value); }
int PrefsManager::GetPlayerThreeState() { return getIntWithin(playerThree, 0, 0, 1); }
void PrefsManager::SetPlayerThreeState(int value) { setInt(playerThree, value); }
int PrefsManager::GetPlayerFourState() { return getIntWithin(playerFour, 0, 0, 1); }
void PrefsManager::SetPlayerFourState(int value) { setInt(playerFour, value); }
int PrefsManager::GetPlayerFiveState() { return getIntWithin(playerFive, 0, 0, 1); }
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

void PrefsManager::DeleteAll() {
    if (store_) store_->deleteAll();
}
