#pragma once

// Where the menu's scenes stand in the build list of scenes the game loads by number.
inline constexpr int kMenuBuildIndex = 1;
inline constexpr int kGameplayBuildIndex = 2;
