/*
 * Gives the interface controls their behaviour: values are clamped, presses tracked and changes
 * passed on. A control that accepts an action first notes it with RunRecorder, then runs its code
 * listeners if it has them, then its data bindings, which find a component's operation by name at
 * the moment of the call. Button keeps pressed_ so that a press is released once, even when the
 * button is disabled in between. Canvases join a list in the RenderWorld while enabled, and the
 * layout starts from that list.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/run/run_recording.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

// Looks up the target, component and operation anew on each call, so a target that has gone or
// lost its component gives a logged error and the control's other bindings still run.
void OperationBinding::call(Log& log, const std::vector<std::string>& extra) const {
    GameObject* object = target.get();
    if (!object) {
        log.error("a control's binding to " + component + "." + operation + " has no target object");
        return;
    }
    Component* c = object->getComponent(component);
    const OperationInfo* op = c ? c->type().operation(operation) : nullptr;
    if (!op) {
        log.error("no " + component + "." + operation + " on " + object->path());
        return;
    }
    std::vector<std::string> all = args;
    // The control's own values are added only when the binding's arguments fall short. A slider
    // bound to a one-argument operation with no args passes its value; with one arg given, that
    // arg is used instead.
    if (all.size() < op->arity) all.insert(all.end(), extra.begin(), extra.end());
    try {
        op->call(*c, all);
    } catch (const FieldError& e) {
        log.error(component + "." + operation + " on " + object->path() + ": " + e.what());
    }
}

void FieldCodec<OperationBinding>::read(const nlohmann::json& j, OperationBinding& v, ReadContext& ctx) {
    if (!j.is_object()) throwExpected("{\"target\", \"component\", \"operation\", \"args\"}", j);
    // Filled separately and moved into v at the end, so a throw on the way leaves v as it was.
    OperationBinding out;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "args")
            throw FieldError("unknown binding key '" + it.key() + "'");
    if (!j.contains("target") || !j.contains("component") || !j.contains("operation"))
        throw FieldError("a binding needs \"target\", \"component\" and \"operation\"");
    FieldCodec<ObjectRef>::read(j["target"], out.target, ctx);
    FieldCodec<std::string>::read(j["component"], out.component, ctx);
    FieldCodec<std::string>::read(j["operation"], out.operation, ctx);
    if (j.contains("args")) FieldCodec<std::vector<std::string>>::read(j["args"], out.args, ctx);
    // The component and operation are checked here only if the target resolves; otherwise a wrong
    // name first shows up as an error in call().
    if (GameObject* object = out.target.get()) {
        Component* c = object->getComponent(out.component);
        if (!c) throw FieldError("object '" + object->path() + "' has no " + out.component);
        if (!c->type().operation(out.operation))
            throw FieldError(out.component + " has no operation '" + out.operation + "'");
    }
    v = std::move(out);
}

nlohmann::json FieldCodec<OperationBinding>::write(const OperationBinding& v) {
    return {{"target", FieldCodec<ObjectRef>::write(v.target)},
            {"component", v.component},
            {"operation", v.operation},
            {"args", v.args}};
}

namespace {
// A float as the shortest text that reads back as the same float.
std::string shortestNumber(float value) {
    // The shortest form of a float fits easily in 32 characters; 0.1f becomes "0.1", where
    // std::to_string gives "0.100000".
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}
} // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

// Sorting the two limits lets a slider run backwards: with minValue 10 and maxValue 0, a value of
// 12 becomes 10.
void Slider::setValueWithoutNotify(float value) {
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    // Compared after clamping, so pushing a slider that is already at its end notes nothing and
    // calls nobody.
    if (value_ == before) return;
    const auto noted = RunRecorder::note(engine(), "slide", {gameObject().path(), shortestNumber(value_)});
    // Iterates over a copy, so a listener may add or remove listeners without upsetting this loop.
    const auto callbacks = listeners;
    for (const auto& listener : callbacks) listener(value_);
    for (const auto& binding : onValueChanged) binding.call(log(), {std::to_string(value_)});
}

// The distance is in layout units, not pixels, and its sign picks the side: with minDistance 50,
// -60 is a left swipe and 40 is refused.
bool SwipeArea::swipe(float units) {
    if (!isActiveAndEnabled() || std::abs(units) < minDistance) return false;
    const auto noted = RunRecorder::note(engine(), "swipe", {gameObject().path(), shortestNumber(units)});
    for (const auto& binding : units < 0.f ? onSwipeLeft : onSwipeRight) binding.call(log());
    return true;
}

// Compares whole comma-separated names, so "Esc" does not match "Escape". Spaces are not trimmed
// and would count as part of a name.
bool Button::hasHotkey(std::string_view input) const {
    std::string_view rest = hotkey;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        if (rest.substr(0, comma) == input) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

// Does not look at pressed_: UiPointer, UiFocus and HotkeyButtons read pressed() first, call
// pointerUp, and click only if the press was still held.
bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    const auto noted = RunRecorder::note(engine(), "click", {gameObject().path()});
    const auto callbacks = listeners;
    for (const auto& listener : callbacks) listener();
    for (const auto& binding : onClick) binding.call(log());
    return true;
}

bool Button::pointerDown() {
    // A button already held refuses a second press, so a key and a pointer cannot both hold it.
    if (pressed_ || !interactable || !isActiveAndEnabled()) return false;
    pressed_ = true;
    const auto noted = RunRecorder::note(engine(), "press", {gameObject().path()});
    for (const auto& binding : onPointerDown) binding.call(log());
    return true;
}

bool Button::pointerUp() {
    if (!pressed_) return false;
    // Cleared before the bindings run: one that disables this button comes back here through
    // onDisable and must find nothing left to release.
    pressed_ = false;
    const auto noted = RunRecorder::note(engine(), "release", {gameObject().path()});
    for (const auto& binding : onPointerUp) binding.call(log());
    return true;
}

void Button::onDisable() { pointerUp(); }

void Canvas::onEnable() {
    // The search is repeated on each enable until it finds an object. Until then shown() returns
    // true and the canvas is not held back.
    if (!shownWithTag.empty() && !shownWith_) shownWith_ = engine().findWithTag(shownWithTag);
    entry_.join(RenderWorld::of(engine()).canvases, this);
}

bool Canvas::shown() const {
    const GameObject* with = shownWith_.get();
    return !with || with->activeInHierarchy();
}
void Canvas::onDisable() { entry_.leave(); }

void Canvas::reflect(TypeRegistry& types) {
    types.add<Canvas>("Canvas").field("referenceResolution", &Canvas::referenceResolution).field("sortOrder", &Canvas::sortOrder).field("shownWithTag", &Canvas::shownWithTag);
}

void Text::reflect(TypeRegistry& types) {
    types.add<Text>("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

void Image::reflect(TypeRegistry& types) {
    types.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount_);
}

void Slider::reflect(TypeRegistry& types) {
    types.add<Slider>("Slider")
        .field("value", &Slider::value_)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("vertical", &Slider::vertical)
        .field("trackColor", &Slider::trackColor)
        .field("fillColor", &Slider::fillColor)
        .field("handleColor", &Slider::handleColor);
}

void Button::reflect(TypeRegistry& types) {
    types.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("hotkey", &Button::hotkey);
}

// Has no fields: its presence makes the layout clip the object's children to its box.
void RectMask::reflect(TypeRegistry& types) {
    types.add<RectMask>("RectMask");
}

// Also without fields: topModal looks for the component to confine focus and some hotkeys to the
// objects below it.
void Modal::reflect(TypeRegistry& types) {
    types.add<Modal>("Modal");
}

void SwipeArea::reflect(TypeRegistry& types) {
    types.add<SwipeArea>("SwipeArea")
        .field("minDistance", &SwipeArea::minDistance)
        .field("onSwipeLeft", &SwipeArea::onSwipeLeft)
        .field("onSwipeRight", &SwipeArea::onSwipeRight);
}

} // namespace eng
