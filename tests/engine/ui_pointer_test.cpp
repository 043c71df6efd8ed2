// The interface laid out on a screen and pressed with a pointer: the same boxes are drawn and
// hit, buttons click on release over them, sliders follow a drag, hotkeys click buttons.
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_pointer.hpp"

using nlohmann::json;

namespace {

// Builds a small canvas scene, lays it out for a given screen size and drives it with pointer and
// hotkey calls, then reads the outcome from a tally component. Buttons, slider and swipe area
// reach the tally through bindings that name an object path, a component and an operation, so a
// wrong name shows up as a count that never changes. Each test gets a new world from the fixture
// and passes the screen with every pointer call. A gesture is a down, optional moves and an up, in
// that order.
class PressTally : public eng::Component {
public:
    int presses = 0;
    int held = 0;
    float level = -1.f;
    void press() { ++presses; }
    void hold() { ++held; }
    void letGo() { --held; }
    void set(float value) { level = value; }
};

json binding(const std::string& operation) {
    return {{"target", "/PressTally"}, {"component", "PressTally"}, {"operation", operation}};
}

// With pivot and anchorMax left null both fall back to the anchor, which gives a box of fixed size
// held by the matching corner or edge. Passing a different anchorMax stretches the box between the
// two anchors instead.
json rect(json anchor, json size, json position = {0, 0}, json pivot = nullptr, json anchorMax = nullptr) {
    return {{"type", "ScreenRect"}, {"anchorMin", anchor}, {"anchorMax", anchorMax.is_null() ? anchor : anchorMax},
            {"pivot", pivot.is_null() ? anchor : pivot}, {"position", position}, {"size", size}};
}

eng::ScreenSpace screen(float w, float h) {
    eng::ScreenSpace s;
    s.size = {w, h};
    s.safeArea = {{0, 0}, {w, h}};
    return s;
}

class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() {
        // The type and its operations are registered before the scene loads, because the scene
        // refers to them only by name.
        world.engine().types().add<PressTally>("PressTally").op("Press", &PressTally::press).op("Set", &PressTally::set).op("Hold", &PressTally::hold).op("LetGo", &PressTally::letGo);
        // In reference units Fly covers x 1040 to 1240 and y 580 to 680, and Height covers x 100
        // to 500 and y 340 to 380. Cover has zero size but anchors at opposite corners, so once
        // active it fills the canvas; being the last child, it lies over the other two.
        world.loadScene("Screen", json::array({
            {{"name", "PressTally"}, {"components", {{{"type", "PressTally"}}}}},
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
             {"children",
              {{{"name", "Fly"},
                {"components", {rect({1, 1}, {200, 100}, {-40, -40}),
                                {{"type", "Button"}, {"hotkey", "fly"}, {"onClick", {binding("Press")}},
                                 {"onPointerDown", {binding("Hold")}}, {"onPointerUp", {binding("LetGo")}}}}}},
               {{"name", "Height"},
                {"components", {rect({0, 0.5}, {400, 40}, {100, 0}, json{0, 0.5}),
                                {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 40}, {"value", 20},
                                 {"onValueChanged", {binding("Set")}}}}}},
               {{"name", "Cover"},
                {"active", false},
                {"components", {rect({0, 0}, {0, 0}, {0, 0}, json{0.5, 0.5}, json{1, 1}), {{"type", "Image"}}}}}}}},
        }));
        world.frames(1);
    }
    PressTally& tally() { return world.component<PressTally>("/PressTally"); }
    // Returns a reference into the caller's vector, which must outlive it. A path that is absent
    // throws with its name, so the test fails there.
    const eng::UiElement& element(const std::vector<eng::UiElement>& all, const std::string& path) {
        for (const auto& e : all)
            if (e.object->path() == path) return e;
        throw std::runtime_error("not laid out: " + path);
    }
    // Declared before the pointer, which is built from this world's engine; members are
    // constructed in declaration order.
    test::HeadlessWorld world;
    eng::UiPointer pointer{world.engine()};
};

} // namespace

TEST_F(UiPointerTest, BoxesFollowAnchorsPivotAndTheScreenScale) {
    struct Case {
        float w, h;
        eng::Vec2 flyMin, flyMax;
    };
    // Pinned to the bottom-right corner, 40 units in; a screen twice the reference doubles it;
    // a wider screen keeps the height's scale and the corner.
    for (const Case& c : {Case{1280, 720, {1040, 580}, {1240, 680}}, Case{2560, 1440, {2080, 1160}, {2480, 1360}},
                          Case{1920, 720, {1680, 580}, {1880, 680}}}) {
        // For 2560 by 1440 the scale is 2: the right edge is 2560 - 80 = 2480 and the left edge
        // 2480 - 400 = 2080.
        const auto all = eng::layOutInterface(world.engine(), screen(c.w, c.h));
        const auto& fly = element(all, "/Canvas/Fly");
        EXPECT_NEAR(fly.box.min.x, c.flyMin.x, 0.01) << c.w;
        EXPECT_NEAR(fly.box.min.y, c.flyMin.y, 0.01) << c.w;
        EXPECT_NEAR(fly.box.max.x, c.flyMax.x, 0.01) << c.w;
        EXPECT_NEAR(fly.box.max.y, c.flyMax.y, 0.01) << c.w;
    }
}

TEST_F(UiPointerTest, PressAndReleaseOnTheButtonClicksItAndBesideItDoesNot) {
    const auto s = screen(1280, 720);
    pointer.down({1100, 630}, s);
    EXPECT_EQ(tally().presses, 0) << "a click happens on release";
    EXPECT_EQ(tally().held, 1) << "held from the press";
    EXPECT_EQ(pointer.pressedButton(), &world.component<eng::Button>("/Canvas/Fly"));
    pointer.up({1110, 640}, s);
    EXPECT_EQ(tally().presses, 1);
    EXPECT_EQ(tally().held, 0);

    pointer.down({1030, 630}, s); // just left of the button
    pointer.up({1030, 630}, s);
    pointer.down({1100, 630}, s); // pressed on it, released beside it: no click
    // This point lies outside both the button and the slider, so the release has nothing under it
    // to act on.
    pointer.up({900, 400}, s);
    EXPECT_EQ(tally().presses, 1);

    world.component<eng::Button>("/Canvas/Fly").interactable = false;
    pointer.down({1100, 630}, s);
    pointer.up({1100, 630}, s);
    EXPECT_EQ(tally().presses, 1) << "not interactable";
}

TEST_F(UiPointerTest, DragOnTheSliderSetsItsValueLikeTheSlideVerb) {
    const auto s = screen(1280, 720);
    pointer.down({200, 360}, s); // a quarter along its 400 units from x 100
    EXPECT_FLOAT_EQ(world.component<eng::Slider>("/Canvas/Height").value(), 10.f);
    // Only x counts during a drag: the slider spans y 340 to 380, and this move is at 300.
    pointer.move({400, 300}, s); // off its box vertically still drags
    pointer.move({900, 360}, s); // beyond its end: clamped
    pointer.up({900, 360}, s);
    EXPECT_FLOAT_EQ(world.component<eng::Slider>("/Canvas/Height").value(), 40.f);
    // The tally's level starts at -1, so 40 can only have come through onValueChanged.
    EXPECT_FLOAT_EQ(tally().level, 40.f) << "the binding heard the change";
    // x 100 is the slider's left end, so a drag that was still alive would pull the value down to
    // 0.
    pointer.move({100, 360}, s);
    EXPECT_FLOAT_EQ(world.component<eng::Slider>("/Canvas/Height").value(), 40.f) << "released: no more drag";
}

TEST_F(UiPointerTest, ACoveringImageTakesPressesMeantForWhatIsBelow) {
    // The image has no bindings of its own; it still has to swallow the press, or Fly underneath
    // would count a click.
    world.object("/Canvas/Cover").setActive(true);
    const auto s = screen(1280, 720);
    pointer.down({1100, 630}, s);
    pointer.up({1100, 630}, s);
    EXPECT_EQ(tally().presses, 0);
}

TEST_F(UiPointerTest, HotkeyHoldsItsButtonsWhilePressedAndClicksThemOnRelease) {
    eng::HotkeyButtons keys(world.engine());
    // The result tells whether a button took the key, which is why an unknown hotkey and a hidden
    // canvas both give false below.
    EXPECT_TRUE(keys.press("fly"));
    EXPECT_EQ(tally().held, 1);
    EXPECT_EQ(tally().presses, 0);
    keys.release("fly");
    EXPECT_EQ(tally().held, 0);
    EXPECT_EQ(tally().presses, 1);
    EXPECT_FALSE(keys.press("pause")) << "no button has that hotkey";

    EXPECT_TRUE(keys.press("fly"));
    world.object("/Canvas").setActive(false); // the screen goes away while the key is down
    // The pointer-up binding must still run here, or the tally would stay held after the key is
    // up; only the click is dropped.
    keys.release("fly");
    EXPECT_EQ(tally().held, 0) << "let go with the screen";
    EXPECT_EQ(tally().presses, 1) << "no click on a button that is gone";
    EXPECT_FALSE(keys.press("fly"));
}

TEST_F(UiPointerTest, APressThatComesUpFarToTheSideOfASwipeAreaSwipesIt) {
    auto& cover = world.object("/Canvas/Cover");
    auto& area = cover.addComponent<eng::SwipeArea>();
    // A left swipe adds one to held and a right swipe takes one away, so one counter shows both
    // the direction and whether a swipe fired at all.
    area.onSwipeLeft = {{&world.object("/PressTally"), "PressTally", "Hold", {}}};
    area.onSwipeRight = {{&world.object("/PressTally"), "PressTally", "LetGo", {}}};
    cover.setActive(true);
    world.frames(1);
    const auto s = screen(2560, 1440); // two pixels a layout unit: a swipe is 160 pixels or more
    struct Case {
        float fromX, toX;
        int held; // left swipes less right swipes so far
    };
    // The tally carries over, so the order of the cases matters. 1400 to 1200 is 200 pixels left
    // and gives 1; 150 pixels is too short and leaves 1; 300 pixels right returns it to 0; 159 is
    // one pixel short and leaves 0.
    for (const Case& c : {Case{1400, 1200, 1}, Case{1400, 1250, 1}, Case{1000, 1300, 0}, Case{1000, 1159, 0}}) {
        pointer.down({c.fromX, 700}, s);
        pointer.move({(c.fromX + c.toX) / 2, 720}, s);
        // The pointer also drifts 40 pixels down, which must not stop a sideways swipe from
        // counting.
        pointer.up({c.toX, 740}, s);
        EXPECT_EQ(tally().held, c.held) << c.fromX << " to " << c.toX;
    }
    EXPECT_EQ(tally().presses, 0);
}
