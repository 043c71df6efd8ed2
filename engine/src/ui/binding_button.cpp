/*
 * Lets the player rebind one input and shows its current keys and pad controls in a label. Listen
 * starts the wait for a new binding, and update rebuilds the label when the bindings revision
 * differs from the one last seen. ResetAll covers every input with a default binding, not just
 * this button's.
 */
#include "engine/ui/binding_button.hpp"

#include "engine/input/control_names.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_settings.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

namespace {

bool known(const Engine& engine, const std::string& input) {
    for (const auto& b : defaultInputBindings(engine))
        if (input == b.input) return true;
    return false;
}

// "W,Up" reads "W, Up"; with `name` each entry is named so: "dpleft,-leftx" reads
// "D-pad left, Left stick left".
std::string readable(const std::string& list, std::string (*name)(std::string_view) = nullptr) {
    // Empty entries are dropped, so "W,,Up" reads "W, Up", and a list with nothing in it reads
    // "-".
    std::string out;
    std::string_view rest = list;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        if (!entry.empty()) out += (out.empty() ? "" : ", ") + (name ? name(entry) : std::string(entry));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out.empty() ? "-" : out;
}

} // namespace

void BindingButton::Listen() {
    // A misspelt name is reported here and never reaches the input system.
    if (!known(engine(), input)) return engine().log().error("BindingButton on " + gameObject().path() + ": no input named '" + input + "'");
    engine().input().listenForBinding(input);
}

void BindingButton::ResetAll() {
    if (!engine().input().bindingWanted().empty()) engine().input().stopListening();
    for (const auto& b : defaultInputBindings(engine())) {
        engine().prefs().deleteKey("keys." + std::string(b.input));
        engine().prefs().deleteKey("pad." + std::string(b.input));
    }
    // Comes after the loop, so the change is not announced while some saved bindings remain.
    engine().input().bindingsChanged();
    engine().log().info("every input bound to its defaults again");
}

void BindingButton::update() {
    if (engine().input().bindingsRevision() != seen_) refresh();
}

void BindingButton::refresh() {
    // Noted before the label is checked, so a button without one does not come back here each
    // frame.
    seen_ = engine().input().bindingsRevision();
    Text* text = label.get();
    if (!text) return;
    // While this button's input awaits its binding, the label shows the prompt, or the input
    // system's notice if there is one.
    if (engine().input().bindingWanted() == input) {
        const std::string& notice = engine().input().bindingNotice();
        text->text = notice.empty() ? "press a key or button (Esc keeps it)" : notice;
    }
    else {
        const auto defaults = defaultInputBindings(engine());
        text->text = readable(boundKeys(defaults, engine().prefs(), input)) + "   |   " +
                     readable(boundPad(defaults, engine().prefs(), input), padControlName);
    }
}

void BindingButton::reflect(TypeRegistry& types) {
    types.add<BindingButton>("BindingButton")
        .field("input", &BindingButton::input)
        .field("label", &BindingButton::label)
        .op("Listen", &BindingButton::Listen)
        .op("ResetAll", &BindingButton::ResetAll);
}

} // namespace eng
