#include "engine/ui_pointer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/ads/ad_screen_layout.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/engine.hpp"
#include "engine/list_view.hpp"
#include "engine/run_recording.hpp"
#include "engine/ui.hpp"

namespace eng {

namespace {
// Pixels a press travels along a list before it drags the list instead of pressing a row.
constexpr float kDragStartPixels = 12.f;

// A full-screen ad takes every press; only its close button does anything.
bool onAdCloseButton(Engine& engine, Vec2 point, const ScreenSpace& screen) {
    auto* sdk = engine.service<ads::AdsSdk>();
    const auto overlay = sdk ? sdk->overlay() : std::nullopt;
    return overlay && overlay->closable && ads::overlayLayout(screen).closeButton.contains(point);
}

// The scrolling list whose viewport is under the point (the topmost), with its element.
std::pair<ListView*, const UiElement*> listAt(const std::vector<UiElement>& elements, Vec2 point) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->mask || !it->box.contains(point) || !it->clip.contains(point)) continue;
        // The list whose rows live under this viewport: on the viewport itself or above it.
        for (GameObject* at = it->object; at; at = at->parent())
            if (auto* list = at->getComponent<ListView>(); list && &list->viewport() == it->object) return {list, &*it};
    }
    return {nullptr, nullptr};
}
} // namespace

void UiPointer::down(Vec2 point, const ScreenSpace& screen) {
    cancel();
    if (engine_.input().covered()) {
        closePressed_ = onAdCloseButton(engine_, point, screen);
        return;
    }
    const auto elements = layOutInterface(engine_, screen);
    const UiElement* hit = elementAt(elements, point);
    if (!hit) return;
    if (auto [list, viewport] = listAt(elements, point); list) {
        list_ = list;
        dragFrom_ = point;
        dragScale_ = viewport->scale;
    }
    if (hit->slider && hit->slider->isActiveAndEnabled()) {
        dragged_ = hit->slider;
        hit->slider->setValue(sliderValueAt(*hit->slider, hit->box, point));
    } else if (hit->button && hit->button->pointerDown()) {
        pressed_ = hit->button;
    } else if (hit->swipe) {
        swiped_ = hit->swipe;
        swipeFrom_ = point.x;
        swipeScale_ = hit->scale;
    }
}

void UiPointer::move(Vec2 point, const ScreenSpace& screen) {
    if (ListView* list = list_.get()) return dragList(*list, point);
    Slider* slider = dragged_.get();
    if (!slider || !slider->isActiveAndEnabled()) return;
    for (const auto& e : layOutInterface(engine_, screen))
        if (e.slider == slider) return slider->setValue(sliderValueAt(*slider, e.box, point));
}

void UiPointer::up(Vec2 point, const ScreenSpace& screen) {
    if (std::exchange(closePressed_, false) && onAdCloseButton(engine_, point, screen))
        if (auto* sdk = engine_.service<ads::AdsSdk>()) {
            const auto noted = RunRecorder::note(engine_, "closead", {});
            sdk->network().requestClose();
        }
    if (SwipeArea* swiped = std::exchange(swiped_, {}).get(); swiped && !engine_.input().covered())
        swiped->swipe((point.x - swipeFrom_) / std::max(swipeScale_, 1e-3f));
    Button* pressed = pressed_.get();
    pressed_ = {};
    dragged_ = {};
    list_ = {};
    listDragged_ = false;
    if (!pressed) return;
    const bool held = pressed->pressed();
    pressed->pointerUp();
    if (engine_.input().covered()) return; // an ad came up meanwhile: the press is let go, not clicked
    const auto elements = layOutInterface(engine_, screen);
    const UiElement* hit = elementAt(elements, point);
    if (held && hit && hit->button == pressed) pressed->click();
}

bool UiPointer::scroll(Vec2 point, float units, const ScreenSpace& screen) {
    if (engine_.input().covered()) return false;
    ListView* list = listAt(layOutInterface(engine_, screen), point).first;
    if (list) list->scrollBy(units);
    return list;
}

// A press that moves far enough along a list lets the row it went down on go without a click
// and from then on drags the list with the pointer, as a finger pushes a list up or down.
void UiPointer::dragList(ListView& list, Vec2 point) {
    if (!list.isActiveAndEnabled() || engine_.input().covered()) return;
    if (!listDragged_) {
        if (std::abs(point.y - dragFrom_.y) < kDragStartPixels) return;
        listDragged_ = true;
        if (Button* pressed = pressed_.get()) pressed->pointerUp();
        pressed_ = {};
    }
    list.scrollBy((dragFrom_.y - point.y) / std::max(dragScale_, 1e-3f));
    dragFrom_ = point;
}

void UiPointer::cancel() {
    closePressed_ = false;
    if (Button* pressed = pressed_.get()) pressed->pointerUp();
    pressed_ = {};
    dragged_ = {};
    list_ = {};
    listDragged_ = false;
    swiped_ = {};
}

bool HotkeyButtons::press(std::string_view input, Reach reach) {
    if (engine_.input().covered()) return false;
    // A panel over others takes its hotkeys first: when any button with the hotkey could be
    // pressed by a pointer now, only those are (Escape closes the topmost panel, not all).
    std::vector<ComponentRef<Button>> matching, onTop;
    const auto elements = layOutInterface(engine_, ScreenSpace{});
    const GameObject* modal = reach == Reach::ShownDialog ? topModal(elements) : nullptr;
    for (const auto& e : elements) {
        if (!e.button || input.empty() || !e.button->hasHotkey(input)) continue;
        if (modal && !e.object->isDescendantOf(*modal)) continue;
        matching.emplace_back(e.button);
        if (uncovered(elements, e)) onTop.emplace_back(e.button);
    }
    if (!onTop.empty()) matching = std::move(onTop);
    bool any = false;
    for (const auto& ref : matching)
        if (Button* b = ref.get(); b && b->pointerDown()) {
            held_.emplace_back(std::string(input), ref);
            any = true;
        }
    return any;
}

void HotkeyButtons::release(std::string_view input) {
    std::vector<ComponentRef<Button>> letGo;
    std::erase_if(held_, [&](const auto& h) {
        if (h.first != input) return false;
        letGo.push_back(h.second);
        return true;
    });
    // A click may switch screens: each button is checked again just before it is let go. Under
    // a full-screen ad that came up meanwhile the buttons are let go without a click.
    for (const auto& ref : letGo)
        if (Button* b = ref.get()) {
            const bool held = b->pressed();
            b->pointerUp();
            if (held && !engine_.input().covered()) b->click();
        }
}

void HotkeyButtons::cancel() {
    auto held = std::move(held_);
    held_.clear();
    for (const auto& h : held)
        if (Button* b = h.second.get()) b->pointerUp();
}

} // namespace eng
