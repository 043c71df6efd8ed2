/*
 * Collects racers' reports and finishes, and rewrites the rank texts after each change. SetRank
 * and Finished update the two lists, while order merges them into the standings that placeOf and
 * showStandings both read, so the place and the texts follow the same ranking.
 */
#include "missions/RankManager.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"

RankManager* RankManager::instance = nullptr;

void RankManager::awake() { instance = this; }

void RankManager::start() {
    players.clear();
    finished.clear();
}

void RankManager::onDestroy() {
    // Clears the pointer only if it is still this manager's, so a newer one that has taken over in
    // awake stays reachable.
    if (instance == this) instance = nullptr;
}

void RankManager::SetRank(const Player& report) {
    auto known = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.name == report.name; });
    // Overwriting in place keeps the order of first reports, which standings uses to settle full
    // ties.
    if (known != players.end()) *known = report;
    else players.push_back(report);
    showStandings();
}

void RankManager::Finished(const std::string& name) {
    if (std::find(finished.begin(), finished.end(), name) != finished.end()) return;
    finished.push_back(name);
    showStandings();
}

std::vector<Player> RankManager::order() const {
    std::vector<Player> racing = standings(players);
    std::vector<Player> places;
    for (const std::string& name : finished) {
        // Moves each finisher from the course standings to the front. With A, B, C on the course
        // and only C finished, the result is C, A, B. A finisher who never reported has no entry
        // to move and is skipped.
        auto at = std::find_if(racing.begin(), racing.end(), [&](const Player& p) { return p.name == name; });
        if (at == racing.end()) continue;
        places.push_back(*at);
        racing.erase(at);
    }
    places.insert(places.end(), racing.begin(), racing.end());
    return places;
}

int RankManager::placeOf(const std::string& name) const {
    const std::vector<Player> places = order();
    for (std::size_t k = 0; k < places.size(); ++k)
        if (places[k].name == name) return static_cast<int>(k) + 1;
    return 0;
}

void RankManager::showStandings() {
    const std::vector<Player> places = order();
    const eng::GameObject* player = playerVehicle();
    // There may be fewer texts than racers or the reverse; surplus racers aren't shown and surplus
    // texts keep their content.
    const std::size_t shown = std::min(places.size(), txtRanks.size());
    for (std::size_t k = 0; k < shown; ++k) {
        if (!txtRanks[k]) return reportMissing("txtRanks[" + std::to_string(k) + "]");
        const bool isPlayer = player && places[k].name == player->name();
        txtRanks[k]->text = std::to_string(k + 1) + " . " + (isPlayer ? std::string(kPlayerName) : places[k].name);
    }
}

void RankManager::reflect(eng::TypeRegistry& types) {
    types.add<RankManager>("RankManager")
        .field("txtRanks", &RankManager::txtRanks)
        .field("players", &RankManager::players)
        .field("finished", &RankManager::finished);
}
