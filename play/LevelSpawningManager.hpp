#pragma once

#include <vector>

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Marks the root of a stored level template.
class LevelData : public eng::Component {
public:
    static void reflect(eng::TypeRegistry& types);
};

// Builds the level from a stored level template instead of a pre-placed layout.
class LevelSpawningManager : public eng::Component {
public:
    static constexpr int kFirstLevelToWrap = 20; // stored levels from here on start again at 1

    std::vector<eng::TemplateRef> levels; // template of level number i + 1

    void CreateLevel();
    void Replay();

    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    void instantiateStoredLevel();
};
