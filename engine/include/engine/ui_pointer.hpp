#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui.hpp"
#include "engine/ui_layout.hpp"

namespace eng {

class ListView;

// A mouse or a finger on the interface. A button is held from the pointer going down on it
// until it comes up (Button::pointerDown/pointerUp, the paths of `press`/`release` on a
// button) and clicked when it comes up over it (Button::click, the path of `click`); a slider
// follows the pointer from the press until the release (Slider::setValue, the path of `slide`);
// a press on a scrolling list that moves up or down drags the list instead of pressing a row;
// one on a swipe area that comes up far enough to the side swipes it (SwipeArea::swipe).
// While the input is covered (a full-screen ad) presses reach only the ad's close button.
class UiPointer {
public:
    explicit UiPointer(Engine& engine) : engine_(engine) {}

    void down(Vec2 point, const ScreenSpace& screen);
    void move(Vec2 point, const ScreenSpace& screen);
    void up(Vec2 point, const ScreenSpace& screen);
    void cancel();
    // A wheel over a scrolling list's viewport scrolls it by `units` (layout units, positive
    // towards its last rows); whether a list took it.
    bool scroll(Vec2 point, float units, const ScreenSpace& screen);

    // The button held down now (drawn pressed), or null.
    Button* pressedButton() const { return pressed_.get(); }

private:
    void dragList(ListView& list, Vec2 point);

    Engine& engine_;
    ComponentRef<Button> pressed_;
    ComponentRef<Slider> dragged_;
    ComponentRef<ListView> list_; // the press went down on this list's viewport
    Vec2 dragFrom_{0.f};          // where the pointer was when the list last moved with it
    float dragScale_ = 1.f;       // screen pixels per layout unit on the list
    bool listDragged_ = false;
    ComponentRef<SwipeArea> swiped_; // the press went down on this swipe area
    float swipeFrom_ = 0.f;          // where, across the screen (pixels)
    float swipeScale_ = 1.f;         // screen pixels per layout unit there
    bool closePressed_ = false; // went down on a full-screen ad's close button
};

// Named inputs on the buttons whose hotkey they are: pressing the input holds every active,
// interactable such button down; releasing it lets them go and clicks them, as a pointer
// would. While a modal screen is shown only the buttons inside it take hotkeys (P does not
// pause the level behind the flight tutorial), unless the press comes from the system rather
// than the player (the window losing its focus pauses whatever is up).
class HotkeyButtons {
public:
    enum class Reach { ShownDialog, EvenBehindADialog };
    explicit HotkeyButtons(Engine& engine) : engine_(engine) {}
    bool press(std::string_view input, Reach reach = Reach::ShownDialog); // whether any button took it
    void release(std::string_view input);
    void cancel(); // lets every held button go without clicking it

private:
    Engine& engine_;
    std::vector<std::pair<std::string, ComponentRef<Button>>> held_;
};

} // namespace eng
