#pragma once

#include "engine/preference_store.hpp"

#include <map>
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
    // The most stars each career level earned, "STARS1" ... "STARS10".
    static constexpr int kCareerLevels = 10;
    static constexpr const char* levelStars[kCareerLevels] = {"STARS1", "STARS2", "STARS3", "STARS4", "STARS5",
                                                               "STARS6", "STARS7", "STARS8", "STARS9", "STARS10"};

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

    // The most stars (0 to 3) a career level earned; 0 for a level outside 1 to 10.
    static int GetLevelStars(int levelNumber);
    // Keeps the better of what is stored and `stars`.
    static void RecordLevelStars(int levelNumber, int stars);
    static int GetCareerStars(); // summed over the career's levels, of 3 per level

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
