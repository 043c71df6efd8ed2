#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

// A text that teaches controls: `format` with each "{input}" ("{fly}", "{climb}") replaced by
// the first control bound to that input now, on the keyboard or, once the player uses a
// gamepad, on the gamepad (control_names.hpp). Written again whenever the bindings or the
// device in use change; `label` is the Text on the same object unless set.
class KeyHintText : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::string format;
    ComponentRef<Text> label;

    std::string filled() const; // the format as it reads now
    void start() override { refresh(); }
    void update() override;

private:
    void refresh();
    std::uint64_t seen_ = ~std::uint64_t{0};
};

} // namespace eng
