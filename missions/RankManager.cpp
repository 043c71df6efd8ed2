/*
 * Keeps one report per racer name and, on each new report, sorts them all afresh and rewrites the
 * rank texts. TrackPoint reaches it through instance, set in awake and cleared on destruction.
 */
#include "missions/RankManager.hpp"

#include <algorithm>

#include "engine/engine.hpp"

RankManager* RankManager::instance = nullptr;

void RankManager::awake() { instance = this; }

void RankManager::start() { players.clear(); }

void RankManager::onDestroy() {
    // Another manager may have taken the pointer over since; that one must stay registered.
    if (instance == this) instance = nullptr;
}

void RankManager::SetRank(const Player& report) {
    auto known = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.name == report.name; });
    // Overwriting in place keeps the first-report order, which settles ties in the standings.
    if (known != players.end()) *known = report;
    else players.push_back(report);

    const std::vector<Player> order = standings(players);
    // Five racers and three texts fill three places; with fewer racers than texts, the rest keep
    // what they show.
    const std::size_t places = std::min(order.size(), txtRanks.size());
    for (std::size_t k = 0; k < places; ++k) {
        if (!txtRanks[k]) return reportMissing("txtRanks[" + std::to_string(k) + "]");
        txtRanks[k]->text = std::to_string(k + 1) + " . " + order[k].name;
    }
}

void RankManager::reflect(eng::TypeRegistry& types) {
    types.add<RankManager>("RankManager")
        .field("txtRanks", &RankManager::txtRanks)
        .field("players", &RankManager::players);
}
