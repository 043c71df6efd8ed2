#pragma once

#include <string>

namespace test {

// The first career level whose layout in the project's gameplay scene holds a component of the
// type, looking through the templates it instantiates (level N is /Levels/LevelN); 0 if none.
// Tests that need "a race" or "a chase" find it this way and follow the career's layout.
int careerLevelWith(const std::string& componentType);

} // namespace test
