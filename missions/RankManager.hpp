#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ui.hpp"
#include "missions/Player.hpp"

namespace eng { class TypeRegistry; }

// Keeps every racer's latest report and writes the standings into the rank texts
// ("1 . Name", first place first).
class RankManager : public eng::Component {
public:
    static RankManager* instance;

    std::vector<eng::ComponentRef<eng::Text>> txtRanks;
    std::vector<Player> players; // latest report per racer, in the order racers first reported

    void SetRank(const Player& report);

    void awake() override;
    void start() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);
};
