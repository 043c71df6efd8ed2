#pragma once

#include <string>

namespace eng { class Engine; }

// Tells the run's recording (and a replay's comparison) how a level ended, e.g. "level 1
// complete after 21.216671 s, 3 stars, 80 coins" or "level 2 failed after 9.5 s, 20 coins".
void reportLevelEnd(eng::Engine& engine, const std::string& line);

// The rider's clock and the coins picked up, as that line tells them ("after 21.216671 s, ...").
std::string rideFigures(eng::Engine& engine);
