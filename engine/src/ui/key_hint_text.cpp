/*
 * Fills a label from a format in which each {input} is replaced by the name of the control bound
 * to it, for the gamepad when that is in use. The text is rebuilt when the bindings revision
 * changes.
 */
#include "engine/ui/key_hint_text.hpp"

#include "engine/input/control_names.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_settings.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

std::string KeyHintText::filled() const {
    const bool pad = engine().input().gamepadInUse();
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        const std::size_t close = open == std::string::npos ? std::string::npos : format.find('}', open);
        // A brace that is never closed ends the search, and the rest is copied as it stands.
        if (close == std::string::npos) break;
        out.append(format, at, open - at);
        // In "Press {jump} now" the braces are at 6 and 11, so the name is the 4 characters from
        // 7.
        out += boundControlName(defaultInputBindings(engine()), engine().prefs(), std::string_view(format).substr(open + 1, close - open - 1), pad);
        at = close + 1;
    }
    out.append(format, at, std::string::npos);
    return out;
}

void KeyHintText::update() {
    if (engine().input().bindingsRevision() != seen_) refresh();
}

void KeyHintText::refresh() {
    seen_ = engine().input().bindingsRevision();
    Text* text = label ? label.get() : gameObject().getComponent<Text>();
    if (!text) return reportMissing("label");
    text->text = filled();
}

void KeyHintText::reflect(TypeRegistry& types) {
    types.add<KeyHintText>("KeyHintText").field("format", &KeyHintText::format).field("label", &KeyHintText::label);
}

} // namespace eng
