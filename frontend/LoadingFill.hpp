#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/ui.hpp"

// The fill of a loading screen's image (the first child's) that creeps forward while the
// screen is shown and starts empty each time it is shown again.
class LoadingFill : public eng::Component {
public:
    static constexpr float kCounterRate = 60.f; // counter units per second of game time

    float stratpoint = 0.f; // counter, up to `endpoint`
    float endpoint = 50.f;
    eng::ComponentRef<eng::Image> image;

    void onEnable() override;
    void update() override;
    void onDisable() override;

protected:
    explicit LoadingFill(float fillPerSecond) : fillPerSecond_(fillPerSecond) {}

    template <class T> static void reflectFields(eng::TypeBuilder<T>& type) {
        type.field("stratpoint", static_cast<float T::*>(&LoadingFill::stratpoint))
            .field("endpoint", static_cast<float T::*>(&LoadingFill::endpoint))
            .field("image", static_cast<eng::ComponentRef<eng::Image> T::*>(&LoadingFill::image));
    }

private:
    float fillPerSecond_; // fill amount per second of game time
};
