#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"
#include "missions/Player.hpp"

namespace eng { class TypeRegistry; }

// Keeps every racer's latest report and writes the standings into the rank texts
// ("1 . Name", first place first; the player's vehicle is "You"). Racers who have finished
// lead in the order they finished; the others follow by their place on the course.
class RankManager : public eng::Component {
public:
    static RankManager* instance;

    std::vector<eng::ComponentRef<eng::Text>> txtRanks;
    static constexpr const char* kPlayerName = "You";

    std::vector<Player> players; // latest report per racer, in the order racers first reported
    std::vector<std::string> finished; // names of the racers who have finished, first finisher first

    void SetRank(const Player& report);
    // The racer of that name has finished its race; a second call changes nothing.
    void Finished(const std::string& name);
    // The current standings: finishers in finishing order, then the rest by their reports.
    std::vector<Player> order() const;
    // 1 for the leader; 0 when no racer of that name has reported.
    int placeOf(const std::string& name) const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);

private:
    void showStandings();
};
