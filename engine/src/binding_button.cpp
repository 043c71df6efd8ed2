/*
 * Shows on a label which keys and pad controls are bound to one input, and lets the player rebind
 * it or reset every input. Listen and ResetAll leave the label alone: update compares the input
 * system's revision number with the one last seen and rewrites the text when they differ.
 */
#include "engine/binding_button.hpp"

#include "engine/control_names.hpp"
#include "engine/engine.hpp"
#include "engine/input_settings.hpp"

namespace eng {

namespace {

bool known(const std::string& input) {
    for (const auto& b : defaultInputBindings())
        if (input == b.input) return true;
    return false;
}

// "W,Up" reads "W, Up"; with `name` each entry is named so: "dpleft,-leftx" reads
// "D-pad left, Left stick left".
std::string readable(const std::string& list, std::string (*name)(std::string_view) = nullptr) {
    std::string out;
    std::string_view rest = list;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        // Empty entries are dropped, so "W,,Up" reads "W, Up"; a list with no entries at all reads
        // "-".
        if (!entry.empty()) out += (out.empty() ? "" : ", ") + (name ? name(entry) : std::string(entry));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out.empty() ? "-" : out;
}

} // namespace

void BindingButton::Listen() {
    if (!known(input)) return engine().log().error("BindingButton on " + gameObject().path() + ": no input named '" + input + "'");
    engine().input().listenForBinding(input);
}

void BindingButton::ResetAll() {
    if (!engine().input().bindingWanted().empty()) engine().input().stopListening();
    for (const auto& b : defaultInputBindings()) {
        // The stored bindings are deleted, not overwritten with defaults, and bindingsChanged is
        // called once after the loop.
        engine().prefs().deleteKey("keys." + std::string(b.input));
        engine().prefs().deleteKey("pad." + std::string(b.input));
    }
    engine().input().bindingsChanged();
    engine().log().info("every input bound to its defaults again");
}

void BindingButton::update() {
    if (engine().input().bindingsRevision() != seen_) refresh();
}

void BindingButton::refresh() {
    // Noted before the label check, so a button without a label does not come back here every
    // frame.
    seen_ = engine().input().bindingsRevision();
    Text* text = label.get();
    if (!text) return;
    if (engine().input().bindingWanted() == input) {
        const std::string& notice = engine().input().bindingNotice();
        text->text = notice.empty() ? "press a key or button (Esc keeps it)" : notice;
    }
    else text->text = readable(boundKeys(engine().prefs(), input)) + "   |   " + readable(boundPad(engine().prefs(), input), padControlName);
}

} // namespace eng
