#pragma once

#include <functional>
#include <string>

#include "engine/scene/assets.hpp"

// One entry of the list page as handed to the list view.
struct ItemContainer {
    eng::SpriteRef sprite;
    std::string appName;
    std::function<void()> btnAction; // opens the app's store page
};
