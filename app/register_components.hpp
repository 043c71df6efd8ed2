#pragma once

namespace eng {
class Engine;
class TypeRegistry;
} // namespace eng

namespace skyshift {
// Registers every component type of the game, subsystem by subsystem.
void registerGameComponents(eng::TypeRegistry& types);

// Readies `engine` for the game: its component types, the store and engine the game's static
// operations reach, and the answers the vehicle kits ask of the game. Undo with
// leaveGame() before the engine goes.
void setUpGame(eng::Engine& engine);
void leaveGame();
} // namespace skyshift
