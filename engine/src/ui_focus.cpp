#include "engine/ui_focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.hpp"

namespace eng {

namespace {

using Target = UiFocus::Target;

Vec2 centreOf(const ScreenBox& box) { return (box.min + box.max) * 0.5f; }

// The buttons a pointer at their centre would press, inside the topmost modal screen if one
// is shown, in reading order (rows, then columns).
std::vector<Target> reachable(const std::vector<UiElement>& elements) {
    std::vector<Target> found;
    const GameObject* modal = topModal(elements);
    for (const UiElement& e : elements) {
        if (!e.button || !e.button->interactable || !e.button->isActiveAndEnabled()) continue;
        if (modal && !e.object->isDescendantOf(*modal)) continue;
        const Vec2 centre = centreOf(e.box);
        if (uncovered(elements, e)) found.push_back({e.button, centre});
    }
    std::stable_sort(found.begin(), found.end(), [](const Target& a, const Target& b) {
        if (std::abs(a.centre.y - b.centre.y) > 1.f) return a.centre.y < b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return found;
}

// The nearest target ahead in the direction, preferring ones in line with it.
const Target* nearestToward(const std::vector<Target>& targets, const Target& from, Vec2 direction) {
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : targets) {
        const Vec2 d = t.centre - from.centre;
        const float ahead = glm::dot(d, direction);
        if (t.button == from.button || ahead <= 1.f) continue;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = ahead + 2.f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    return best;
}

} // namespace

Button* UiFocus::focused(const std::vector<UiElement>& elements) const {
    Button* button = focus_.get();
    if (!button) return nullptr;
    for (const Target& t : reachable(elements))
        if (t.button == button) return button;
    return nullptr;
}

void UiFocus::move(Move move, const ScreenSpace& screen) {
    const auto targets = reachable(layOutInterface(engine_, screen));
    if (targets.empty()) return clear();
    const auto current = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.button == focus_.get(); });
    if (current == targets.end()) {
        // The focus was hidden or covered (a panel opened over it): the button nearest to
        // where it was, else the first one.
        const Target* nearest = &targets.front();
        if (lastCentre_)
            for (const Target& t : targets)
                if (glm::distance(t.centre, *lastCentre_) < glm::distance(nearest->centre, *lastCentre_)) nearest = &t;
        return take(*nearest);
    }
    const Target* next = nullptr;
    const std::size_t index = static_cast<std::size_t>(current - targets.begin());
    switch (move) {
    case Move::Next: next = &targets[(index + 1) % targets.size()]; break;
    case Move::Previous: next = &targets[(index + targets.size() - 1) % targets.size()]; break;
    case Move::Up: next = nearestToward(targets, *current, {0.f, -1.f}); break;
    case Move::Down: next = nearestToward(targets, *current, {0.f, 1.f}); break;
    case Move::Left: next = nearestToward(targets, *current, {-1.f, 0.f}); break;
    case Move::Right: next = nearestToward(targets, *current, {1.f, 0.f}); break;
    }
    if (next) take(*next);
}

void UiFocus::take(const Target& target) {
    focus_ = ComponentRef<Button>(target.button);
    lastCentre_ = target.centre;
}

bool UiFocus::press(const ScreenSpace& screen) {
    if (engine_.input().covered()) return false; // a full-screen ad takes the key
    Button* button = focused(layOutInterface(engine_, screen));
    if (!button) return false;
    if (button->pointerDown()) held_ = ComponentRef<Button>(button);
    return true;
}

void UiFocus::release() {
    Button* button = held_.get();
    held_ = {};
    if (!button) return;
    // As a pointer: the click happens only if the press is still held (nothing switched it off).
    const bool held = button->pressed();
    button->pointerUp();
    if (held && !engine_.input().covered()) button->click();
}

void UiFocus::clear() {
    focus_ = {};
    lastCentre_.reset();
    if (Button* button = held_.get()) button->pointerUp();
    held_ = {};
}

} // namespace eng
