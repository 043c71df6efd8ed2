#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

// One row of a controls screen: the keys and gamepad controls bound to `input`, shown in
// `label`. Its `Listen` operation (bound to the row's button) waits for the next key or
// gamepad control the player presses and binds it to the input instead (Escape keeps the old
// binding); the binding is stored, so it holds for later launches.
class BindingButton : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::string input;        // "throttle", "fly", ...
    ComponentRef<Text> label;

    void Listen();
    // Every input back to its default keys and gamepad controls (the stored ones are removed).
    void ResetAll();
    void start() override { refresh(); }
    void update() override;

private:
    void refresh();
    std::uint64_t seen_ = ~std::uint64_t{0};
};

} // namespace eng
