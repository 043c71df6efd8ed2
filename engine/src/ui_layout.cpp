/*
 * Turns the canvases into one flat list of elements with pixel boxes, which drawing order and hit
 * testing share. Canvases are sorted by sortOrder and each object is added before its children, so
 * later elements lie on top and elementAt searches from the back. Boxes are worked out in layout
 * units and scaled to pixels only when stored, while clips are in pixels throughout. The list is a
 * snapshot: pointers to its elements last only as long as the vector.
 */
#include "engine/ui_layout.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render_world.hpp"
#include "engine/screen_rect.hpp"
#include "engine/ui.hpp"

namespace eng {

namespace {

// `parent` in layout units; the result too.
ScreenBox place(const ScreenRect& r, const ScreenBox& parent) {
    const Vec2 span = parent.size();
    const Vec2 a0 = parent.min + r.anchorMin * span;
    const Vec2 a1 = parent.min + r.anchorMax * span;
    // The size is added to the span between the anchors. In a parent 100 wide, anchors 0 and 1
    // with size -20, pivot 0.5 and position 0 give a width of 80, from 10 to 90.
    const Vec2 size = (a1 - a0) + r.size;
    const Vec2 anchor = a0 + (a1 - a0) * r.pivot;
    const Vec2 min = anchor + r.position - r.pivot * size;
    return {min, min + size};
}

ScreenBox intersection(const ScreenBox& a, const ScreenBox& b) {
    const Vec2 min = glm::max(a.min, b.min);
    // Boxes that do not meet give a box of zero size instead of a negative one.
    return {min, glm::max(min, glm::min(a.max, b.max))};
}
// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const ScreenBox& a, const ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void layOut(GameObject& object, const ScreenBox& parent, float scale, Vec2 origin, const ScreenBox& clip, std::vector<UiElement>& out) {
    if (!object.activeSelf()) return;
    ScreenBox box = parent;
    // Without an enabled ScreenRect an object passes its parent's box on unchanged, so plain
    // grouping objects do not disturb the layout.
    if (auto* rect = object.getComponent<ScreenRect>(); rect && rect->enabled()) box = place(*rect, parent);
    UiElement e;
    e.object = &object;
    e.box = {origin + box.min * scale, origin + box.max * scale};
    e.clip = clip;
    e.scale = scale;
    auto enabled = [](auto* c) { return c && c->enabled() ? c : nullptr; };
    e.image = enabled(object.getComponent<Image>());
    e.text = enabled(object.getComponent<Text>());
    e.button = enabled(object.getComponent<Button>());
    e.slider = enabled(object.getComponent<Slider>());
    e.mask = enabled(object.getComponent<RectMask>());
    e.swipe = enabled(object.getComponent<SwipeArea>());
    // What lies wholly outside its clip (a row scrolled away) is neither drawn nor pressed. A
    // modal screen is there even when its children draw it all (a dim behind its backing).
    const bool clipped = clip.min.x > kNoClip.min.x;
    const bool modal = enabled(object.getComponent<Modal>()) != nullptr;
    if ((e.image || e.text || e.button || e.slider || e.mask || e.swipe || modal) && (!clipped || overlaps(e.box, clip))) out.push_back(e);
    // A mask clips its children but not itself, and nested masks narrow the clip further. Children
    // are visited even when their parent was left out, as they may reach back into view.
    const ScreenBox inner = e.mask ? intersection(clip, e.box) : clip;
    for (const auto& child : object.children()) layOut(*child, box, scale, origin, inner, out);
}

// A canvas below another canvas is laid out as part of it.
bool nestedIn(const GameObject* parent) { return parent && parent->getComponentInParent<Canvas>(); }

} // namespace

std::vector<UiElement> layOutInterface(Engine& engine, const ScreenSpace& screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : RenderWorld::of(engine).canvases.items())
        if (c->isActiveAndEnabled() && c->shown() && !nestedIn(c->gameObject().parent())) canvases.push_back(c);
    // Stable, so canvases with equal sortOrder keep their order in the list.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<UiElement> elements;
    const Vec2 safe = screen.safeArea.size();
    for (Canvas* canvas : canvases) {
        const Vec2 ref = glm::max(canvas->referenceResolution, Vec2(1.f));
        // The smaller ratio makes the reference area fit both ways: a safe area of 2000 by 1000
        // with reference 800 by 500 gives scale 2 and a root of 1000 by 500 units.
        const float scale = std::min(safe.x / ref.x, safe.y / ref.y);
        if (scale <= 0.f) continue;
        // The canvas covers the whole safe area; its reference resolution sets the scale.
        const ScreenBox root{{0.f, 0.f}, safe / scale};
        layOut(canvas->gameObject(), root, scale, screen.safeArea.min, kNoClip, elements);
    }
    return elements;
}

const UiElement* elementAt(const std::vector<UiElement>& elements, Vec2 point) {
    // Text and masks alone do not catch a point, so a label over a button lets the press through.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if ((it->button || it->slider || it->image || it->swipe) && it->box.contains(point) && it->clip.contains(point)) return &*it;
    return nullptr;
}

const GameObject* topModal(const std::vector<UiElement>& elements) {
    const GameObject* top = nullptr;
    // No early exit: the last modal in drawing order is the topmost.
    for (const UiElement& e : elements)
        if (const Modal* modal = e.object->getComponent<Modal>(); modal && modal->enabled()) top = e.object;
    return top;
}

bool uncovered(const std::vector<UiElement>& elements, const UiElement& element) {
    const UiElement* hit = elementAt(elements, (element.box.min + element.box.max) * 0.5f);
    if (!hit) return false;
    // A hit on a descendant counts as the element itself, such as an icon drawn over its button.
    return hit == &element || hit->object == element.object || (hit->object && element.object && hit->object->isDescendantOf(*element.object));
}

float sliderValueAt(const Slider& slider, const ScreenBox& box, Vec2 point) {
    const Vec2 size = glm::max(box.size(), Vec2(1.f));
    // Screen y grows downward, so a vertical slider measures from its bottom edge. Horizontally, a
    // box from 100 to 300 pressed at 150 gives t = 0.25, or 2.5 in a range of 0 to 10.
    float t = slider.vertical ? (box.max.y - point.y) / size.y : (point.x - box.min.x) / size.x;
    t = std::clamp(t, 0.f, 1.f);
    return slider.minValue + t * (slider.maxValue - slider.minValue);
}

} // namespace eng
