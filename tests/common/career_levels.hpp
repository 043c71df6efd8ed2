#pragma once

#include <string>

namespace test {

// The first career level whose layout in the project's gameplay scene holds a component of the
// type, looking through the templates it instantiates (level N is /Levels/LevelN); 0 if none.
// Tests that need "a race" or "a chase" find it this way and follow the career's layout.
int careerLevelWith(const std::string& componentType);

// The countdown's limit in seconds for the career level, from the gameplay scene's timer table
// (element level % 10); 0 if the scene has no timer.
int careerTimeLimit(int level);

} // namespace test
