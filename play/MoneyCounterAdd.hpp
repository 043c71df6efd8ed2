#pragma once

#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The reward on the level-complete screen: rates the ride in stars, counts the level's
// reward up with the coin sound, then pays it into the balance and shows the buttons.
class MoneyCounterAdd : public eng::Component {
public:
    static constexpr float kStarsAfterSeconds = 0.5f;   // game time after the screen shows
    static constexpr float kCountUpAfterSeconds = 1.5f; // game time after the screen shows

    int numOfiteration = 20;   // steps of each count-up
    float rate = 0.05f;        // seconds of game time between two steps
    eng::ComponentRef<eng::AudioSource> coinsSource;
    std::vector<eng::ComponentRef<eng::Text>> rewradMoneyText; // element 0 shows the count
    std::vector<int> addCointList; // amounts still to count up
    int tempMoney = 0;
    eng::ObjectRef startsObj;  // the star display, shown after 0.5 s
    eng::ObjectRef AllButton;  // the buttons, shown once the reward is paid

    void StarCounter();
    void StartOn();
    void ScoreCounter();
    eng::Routine AddCoins();

    // The stars the ride earns, from the rider's clock and the level's limit; in a race no more
    // than the player's place allows.
    int rideStars() const;

    void onEnable() override;
    static void reflect(eng::TypeRegistry& types);

private:
    void show(int amount);
    float ratingLimit() const;
};
