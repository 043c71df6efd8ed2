#pragma once

#include "engine/preference_store.hpp"

#include <map>
#include <optional>
#include <span>
#include <string>

namespace eng {
class Log;
}

// The game's saved settings and progress. Every getter reads the attached store and every
// setter writes to it; with no store attached getters answer their defaults and setters do
// nothing. A stored level, unlock level, vehicle index or ownership flag outside what the
// game can play is read as the nearest value it can (logged once per stored value); the
// store keeps what it holds until the game writes the key.
class PrefsManager {
public:
    static constexpr const char* level = "LEVEL";
    static constexpr const char* unlockLevel = "UNLOCKLEVEL";
    static constexpr const char* selectedPlayer = "SELECTEDPlayer";
    static constexpr const char* coinsEarned = "COINSEARNED";
    static constexpr const char* gameMode = "Mode";
    static constexpr const char* gameQuality = "Quality";
    static constexpr const char* Quality = "Quality";
    static constexpr const char* Sounds = "sounds";
    static constexpr const char* Tutorialscreen = "Tutorialscreen";
    static constexpr const char* playerOne = "playerOne";
    static constexpr const char* playerTwo = "playerTwo";
    static constexpr const char* playerThree = "playerThree";
    static constexpr const char* playerFour = "playerFour";
    static constexpr const char* playerFive = "playerFour"; // vehicles 4 and 5 share one unlock flag
    static constexpr const char* playerSix = "playerSix";
    static constexpr const char* playerSeven = "playerSeven";
    static constexpr const char* playerEight = "playerEight";
    static constexpr const char* playerNine = "playerNine";
    static constexpr const char* playerTen = "playerTen";
    // The ghost a career level shows: the player's best ride, the autopilot's ("how it is done") or none.
    static constexpr const char* ghost = "Ghost";
    enum GhostChoice { kNoGhost = 0, kBestRideGhost = 1, kAutopilotGhost = 2 };

    // Each career level's records: the best completed time in seconds (absent: none yet), the
    // most stars and the most coins picked up on the course. Keys "BestTime1" ... "BestTime10",
    // "BestStars1" ..., "BestCoins1" ...; levels outside 1..kRecordLevels keep none.
    static constexpr int kRecordLevels = 10;
    static constexpr const char* bestTime = "BestTime";
    static constexpr const char* bestStars = "BestStars";
    static constexpr const char* bestCoins = "BestCoins";

    // Shares the store's own type enum, so an entry's type can be compared with it directly. The
    // key points at one of the literals above and needs no freeing.
    struct KeyInfo {
        using Type = eng::PreferenceStore::Entry::Type;
        const char* key;
        Type type;
    };
    // Every distinct key once, with the type it is stored as.
    static std::span<const KeyInfo> Keys();

    // nullptr detaches; `log` hears of stored values read as another value.
    static void useStore(eng::PreferenceStore* store, eng::Log* log = nullptr);

    static int GetCurrentLevel();
    static void SetCurrentLevel(int value);
    static int GetLevelLocking();
    static void SetLevelLocking(int value);
    static int GetSelectedPlayerValue();
    static void SetSelectedPlayerValue(int value);
    static int GetCoinsValue();
    static void SetCoinsValue(int value);
    static std::string GetGameMode();
    static void SetGameMode(const std::string& value);
    static int GetGameQuality();
    static void SetGameQuality(int value);
    static float GetSound();
    static void SetSound(float value);
    static int GetTutorial();
    static void SetTutorial(int value);
    static GhostChoice GetGhost();
    static void SetGhost(GhostChoice choice);

    // Writing the state of vehicle 4 or 5 changes both, as their keys are the same string.
    static int GetPlayerOneState();
    static void SetPlayerOneState(int value);
    static int GetPlayerTwoState();
    static void SetPlayerTwoState(int value);
    static int GetPlayerThreeState();
    static void SetPlayerThreeState(int value);
    static int GetPlayerFourState();
    static void SetPlayerFourState(int value);
    static int GetPlayerFiveState();
    static void SetPlayerFiveState(int value);
    static int GetPlayerSixState();
    static void SetPlayerSixState(int value);
    static int GetPlayerSevenState();
    static void SetPlayerSevenState(int value);
    static int GetPlayerEightState();
    static void SetPlayerEightState(int value);
    static int GetPlayerNineState();
    static void SetPlayerNineState(int value);
    static int GetPlayerTenState();
    static void SetPlayerTenState(int value);

    static std::optional<float> GetBestTime(int level);
    static void SetBestTime(int level, float seconds);
    static int GetBestStars(int level);
    static void SetBestStars(int level, int stars);
    static int GetBestCoins(int level);
    static void SetBestCoins(int level, int coins);

    static void DeleteAll();

private:
    static int getInt(const char* key, int defaultValue);
    static int getIntWithin(const char* key, int defaultValue, int lowest, int highest);
    static void setInt(const char* key, int value);
    static float getFloat(const char* key, float defaultValue);
    static void setFloat(const char* key, float value);
    static std::string getString(const char* key, const char* defaultValue);
    static void setString(const char* key, const std::string& value);

    static inline eng::PreferenceStore* store_ = nullptr;
    static inline eng::Log* log_ = nullptr;
    static inline std::map<std::string, int, std::less<>> reported_; // out-of-range values logged, by key
};
