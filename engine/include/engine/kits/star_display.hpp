#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

// Reveals a rating's stars one after another when its object becomes active: the first
// `delay` seconds after activation, each next one `delay` later (game time).
class StarDisplay : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::vector<ObjectRef> stars; // the star effects, hidden until revealed
    float delay = 0.4f;           // seconds of game time between two stars

    void setStarCount(int count); // 1 to 3; takes effect at the next activation
    int starCount() const { return count_; }
    int revealed() const { return revealed_; }

    void onEnable() override;

    int count_ = 0;
    int revealed_ = 0;

private:
    Routine reveal();
};

} // namespace eng
