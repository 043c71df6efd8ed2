#pragma once

#include <optional>

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Shows the stored coin balance in the text on its own object, from the next frame after
// any change.
class showallcoin : public eng::Component {
public:
    void update() override;
    static void reflect(eng::TypeRegistry& types);

private:
    std::optional<int> shown_;
};
