// The user-interface models: buttons and their scene bindings, sliders and images.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/ui.hpp"

using nlohmann::json;

namespace {

// Takes the calls that controls make through scene bindings. The level starts at -1, outside the
// range of every slider here, so a binding that never ran cannot pass for one that did.
class ModelScore : public eng::Component {
public:
    int total = 0;
    float level = -1.f;
    void add(int amount) { total += amount; }
    void set(float value) { level = value; }
};

// Arguments are given as texts, even for numbers: "3" reaches add() as the int 3. A slider's
// binding leaves them empty, because the slider passes its own value.
json binding(const std::string& target, const std::string& component, const std::string& operation, json args = json::array()) {
    return {{"target", target}, {"component", component}, {"operation", operation}, {"args", std::move(args)}};
}

class UiModelTest : public ::testing::Test {
protected:
    // Registered before any scene is loaded, since both the component type and the operations are
    // looked up by name.
    UiModelTest() { world.engine().types().add<ModelScore>("ModelScore").op("Add", &ModelScore::add).op("Set", &ModelScore::set); }

    // Only the click bindings vary between tests. The slider runs from 0 to 10, starts at 2 and
    // reports to ModelScore.Set.
    void loadMenu(json onClick) {
        world.loadScene("Menu", json::array({
            {{"name", "ModelScore"}, {"components", {{{"type", "ModelScore"}}}}},
            {{"name", "Panel"},
             {"children", {{{"name", "Ok"}, {"components", {{{"type", "Button"}, {"onClick", std::move(onClick)}}}}},
                           {{"name", "Volume"},
                            {"components", {{{"type", "Slider"}, {"minValue", 0}, {"maxValue", 10}, {"value", 2},
                                             {"onValueChanged", {binding("/ModelScore", "ModelScore", "Set")}}}}}},
                           {{"name", "Bar"}, {"components", {{{"type", "Image"}}}}}}}},
        }));
        // Bindings are resolved in this first frame, so a broken one would throw here and not in
        // loadScene().
        world.frames(1);
    }
    ModelScore& score() { return world.component<ModelScore>("/ModelScore"); }
    test::HeadlessWorld world;
};

} // namespace

TEST_F(UiModelTest, ButtonClickActsOnlyWhenActiveEnabledAndInteractable) {
    loadMenu(json::array({binding("/ModelScore", "ModelScore", "Add", {"3"})}));
    auto& button = world.component<eng::Button>("/Panel/Ok");
    int heard = 0;
    button.addListener([&] { ++heard; });
    struct Case {
        const char* what;
        // Every case sets all four, so none depends on the state the case before left behind.
        bool panelActive, buttonActive, enabled, interactable;
        bool acts;
    };
    const Case cases[] = {
        {"ready", true, true, true, true, true},
        {"not interactable", true, true, true, false, false},
        {"disabled", true, true, false, true, false},
        {"object inactive", true, false, true, true, false},
        {"parent inactive", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.object("/Panel").setActive(c.panelActive);
        world.object("/Panel/Ok").setActive(c.buttonActive);
        button.setEnabled(c.enabled);
        button.interactable = c.interactable;
        // The score and the counter run on through all cases, so each case compares differences.
        const int totalBefore = score().total, heardBefore = heard;
        EXPECT_EQ(button.click(), c.acts);
        // A click that acts reaches both the scene binding, which adds 3, and the listener added
        // in code; one that does not reaches neither.
        EXPECT_EQ(score().total - totalBefore, c.acts ? 3 : 0);
        EXPECT_EQ(heard - heardBefore, c.acts ? 1 : 0);
    }
}

TEST_F(UiModelTest, BindingWhoseTargetIsGoneIsLoggedNotCalled) {
    // The second binding lacks the argument that add() needs. It is logged when clicked, while the
    // first still adds its 2 and the click still counts as done.
    loadMenu({binding("/ModelScore", "ModelScore", "Add", {"2"}), binding("/ModelScore", "ModelScore", "Add", json::array())});
    auto& button = world.component<eng::Button>("/Panel/Ok");
    EXPECT_TRUE(button.click());
    EXPECT_EQ(score().total, 2);
    EXPECT_TRUE(world.log().contains("ModelScore.Add on /ModelScore: expects 1 argument(s), got 0"));

    world.engine().destroy(world.object("/ModelScore"));
    world.frames(1);
    // Empties the log so that the message checked below can only come from the second click.
    world.log().clear();
    EXPECT_TRUE(button.click());
    EXPECT_TRUE(world.log().contains("a control's binding to ModelScore.Add has no target object"));
}

TEST_F(UiModelTest, BrokenBindingIsAContentErrorAtLoad) {
    struct Case {
        const char* what;
        json binding;
    };
    const Case cases[] = {
        {"target object missing", binding("/Nobody", "ModelScore", "Add", {"1"})},
        {"component missing", binding("/Panel", "ModelScore", "Add", {"1"})},
        {"operation missing", binding("/ModelScore", "ModelScore", "Multiply", {"1"})},
        {"unknown binding key", {{"target", "/ModelScore"}, {"component", "ModelScore"}, {"operation", "Add"}, {"when", "always"}}},
        {"no operation named", {{"target", "/ModelScore"}, {"component", "ModelScore"}}},
        {"arguments that are not texts", binding("/ModelScore", "ModelScore", "Add", {1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, as a scene that failed in its first frame is no basis for the
        // next one.
        test::HeadlessWorld w;
        w.engine().types().add<ModelScore>("ModelScore").op("Add", &ModelScore::add);
        w.loadScene("Menu", json::array({
            {{"name", "ModelScore"}, {"components", {{{"type", "ModelScore"}}}}},
            {{"name", "Panel"}, {"children", {{{"name", "Ok"}, {"components", {{{"type", "Button"}, {"onClick", {c.binding}}}}}}}}},
        }));
        // Keeps a copy of the error beyond the catch block, so that one place can handle both
        // outcomes.
        std::optional<eng::ContentError> error;
        try {
            // loadScene() stays outside the try block: it must accept the scene, and the error
            // must come from the first frame.
            w.frames(1);
        } catch (const eng::ContentError& e) {
            error = e;
        }
        if (!error) {
            ADD_FAILURE() << "the scene loaded";
            // Without an error there is nothing to look into, and reading the empty optional below
            // would be undefined.
            continue;
        }
        EXPECT_EQ(error->file(), "scenes/Menu.json");
        // The error points to the button that holds the binding, even where the missing object or
        // component is the binding's target.
        EXPECT_EQ(error->objectPath(), "/Panel/Ok");
        EXPECT_EQ(error->field(), "Button.onClick");
    }
}

TEST_F(UiModelTest, SliderClampsAndNotifiesOnlyWhenItsValueChanges) {
    loadMenu(json::array());
    auto& slider = world.component<eng::Slider>("/Panel/Volume");
    std::vector<float> heard;
    slider.listeners.push_back([&](float v) { heard.push_back(v); });

    struct Step {
        float set;
        float value;
        bool notifies;
    };
    // What counts is the value after clamping: 15 moves the slider from 2 to 10 and notifies, then
    // 12 also clamps to 10 and stays silent.
    const Step steps[] = {{15.f, 10.f, true}, {12.f, 10.f, false}, {-3.f, 0.f, true}, {4.5f, 4.5f, true}, {4.5f, 4.5f, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        const std::size_t before = heard.size();
        slider.setValue(s.set);
        EXPECT_FLOAT_EQ(slider.value(), s.value);
        // Asserted rather than expected, because heard.back() below needs an entry to read.
        ASSERT_EQ(heard.size(), before + (s.notifies ? 1 : 0));
        if (s.notifies) {
            EXPECT_FLOAT_EQ(heard.back(), s.value);
        }
        // Checked after silent steps as well: the score then still holds the value of the last
        // notification, which equals the slider's.
        EXPECT_FLOAT_EQ(score().level, s.value) << "the scene binding gets the value too";
    }
    // Clamps to 10 like setValue(), but neither the listener nor the scene binding hears of it, so
    // the score stays at 4.5 from the last step.
    slider.setValueWithoutNotify(20.f);
    EXPECT_FLOAT_EQ(slider.value(), 10.f);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(score().level, 4.5f);
}

TEST_F(UiModelTest, ImageFillAmountStaysWithinZeroAndOne) {
    loadMenu(json::array());
    auto& bar = world.component<eng::Image>("/Panel/Bar");
    // An image whose scene entry sets no fill starts out full.
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.f);
    for (const auto& [given, kept] : {std::pair{0.25f, 0.25f}, {-0.5f, 0.f}, {1.5f, 1.f}, {0.f, 0.f}, {1.f, 1.f}}) {
        bar.setFillAmount(given);
        EXPECT_FLOAT_EQ(bar.fillAmount(), kept) << given;
    }
}

// A held control (the flight's boost): down and up each call their bindings once, only a
// ready button can be pressed, and a held button that is switched off lets go.
TEST_F(UiModelTest, HeldButtonCallsDownAndUpOnceAndLetsGoWhenSwitchedOff) {
    // Down adds 1 and up adds 100, so the total counts each kind separately: 101 is one of each,
    // 202 is two of each.
    world.loadScene("Hold", json::array({
        {{"name", "ModelScore"}, {"components", {{{"type", "ModelScore"}}}}},
        {{"name", "Panel"},
         {"children", {{{"name", "Boost"},
                        {"components", {{{"type", "Button"},
                                         {"onPointerDown", {binding("/ModelScore", "ModelScore", "Add", {"1"})}},
                                         {"onPointerUp", {binding("/ModelScore", "ModelScore", "Add", {"100"})}}}}}}}}},
    }));
    world.frames(1);
    auto& boost = world.component<eng::Button>("/Panel/Boost");
    EXPECT_FALSE(boost.pointerUp()) << "not held";
    EXPECT_TRUE(boost.pointerDown());
    EXPECT_FALSE(boost.pointerDown()) << "already held";
    EXPECT_EQ(score().total, 1);
    EXPECT_TRUE(boost.pointerUp());
    EXPECT_EQ(score().total, 101);

    boost.interactable = false;
    // The refused press must also leave the button unheld, or the next pointerDown() would be
    // turned down as already held.
    EXPECT_FALSE(boost.pointerDown());
    boost.interactable = true;
    ASSERT_TRUE(boost.pointerDown());
    // Switching off the parent is enough, and the release runs within this call: the total is
    // checked with no frame in between.
    world.object("/Panel").setActive(false);
    EXPECT_EQ(score().total, 202) << "switched off while held: let go";
    EXPECT_FALSE(boost.pressed());
    EXPECT_FALSE(boost.pointerDown()) << "inactive";
}

// Two inputs drive a slider through its own path: as fast as they are held, in game time,
// never past its ends.
TEST_F(UiModelTest, SliderInputMovesTheSliderWhileItsInputsAreHeld) {
    world.loadScene("Panel", json::array({
        {{"name", "ModelScore"}, {"components", {{{"type", "ModelScore"}}}}},
        {{"name", "Height"},
         {"components",
          {{{"type", "Slider"}, {"minValue", 0}, {"maxValue", 40}, {"value", 20}, {"onValueChanged", {binding("/ModelScore", "ModelScore", "Set")}}},
           {{"type", "SliderInput"}, {"fullRangeSeconds", 2}}}}},
    }));
    world.frames(1);
    auto& slider = world.component<eng::Slider>("/Height");
    auto& input = world.engine().input();
    const auto& score = world.component<ModelScore>("/ModelScore");

    world.seconds(1);
    EXPECT_EQ(slider.value(), 20.f) << "nothing held, nothing moves";
    input.setAmount("climb", 0.5f);
    // Half held moves at 10 units per second, so one second leads from 20 to 30. The tolerance of
    // 0.5 is three frames of that movement.
    world.seconds(1);
    EXPECT_NEAR(slider.value(), 30.f, 0.5f) << "half way held: a quarter of the range per second";
    EXPECT_FLOAT_EQ(score.level, slider.value()) << "notified as a drag notifies";
    input.setAmount("climb", 0.f);
    // Real time goes on while "sink" is held, so a slider driven by real time would drop by 20 in
    // the next second.
    world.engine().time().setTimeScale(0.f);
    input.press("sink");
    world.seconds(1);
    EXPECT_NEAR(slider.value(), 30.f, 0.5f) << "paused";
    world.engine().time().setTimeScale(1.f);
    // Three seconds at 20 units per second would cover 60, twice the way down from 30, so the
    // slider must stop exactly at its end.
    world.seconds(3);
    EXPECT_EQ(slider.value(), 0.f);
}

// Spring-centred, held inputs lead the slider as far off its rest as they are held, and let
// go it returns to rest; a drag meanwhile is kept where the pointer left it.
TEST_F(UiModelTest, ASpringCentredSliderInputReturnsToRestUnlessDragged) {
    world.loadScene("Panel", json::array({
        {{"name", "Height"},
         {"components",
          {{{"type", "Slider"}, {"minValue", 0}, {"maxValue", 40}, {"value", 20}},
           {{"type", "SliderInput"}, {"fullRangeSeconds", 2}, {"springBack", true}, {"restValue", 20}}}}},
    }));
    world.frames(1);
    auto& slider = world.component<eng::Slider>("/Height");
    auto& input = world.engine().input();

    input.press("climb");
    world.seconds(2);
    EXPECT_EQ(slider.value(), 40.f) << "a key held all the way leads to the end";
    input.release("climb");
    // The way back runs at 40 units per second, twice the 20 of the way out, so a quarter of a
    // second covers 10 of the 20 units. The tolerance of 0.7 is about one frame at that speed.
    world.seconds(0.25);
    EXPECT_NEAR(slider.value(), 30.f, 0.7) << "let go, it returns twice as fast as it left";
    world.seconds(1);
    // Compared exactly: the return has to land on the rest value without overshooting or swinging
    // around it.
    EXPECT_EQ(slider.value(), 20.f) << "back at rest: the bike holds its height";

    input.setAmount("sink", 0.5f);
    // Half of the 20 units below rest is 10, which gives 20 - 10 = 10. It is reached after half a
    // second, and the rest of the time shows that the slider stays there while the input is held.
    world.seconds(2);
    EXPECT_EQ(slider.value(), 10.f) << "a stick half way down leads half way down";
    input.setAmount("sink", 0.f);
    world.seconds(1);
    EXPECT_EQ(slider.value(), 20.f);

    input.press("sink");
    world.seconds(0.5);
    input.release("sink");
    // Set before any frame has run since the release, so the return is still due. A value that the
    // input did not set itself ends that return, and two more seconds do not pull the slider back
    // to 20.
    slider.setValue(33.f); // dragged while away from rest
    world.seconds(2);
    EXPECT_EQ(slider.value(), 33.f) << "a dragged slider keeps its place";
}
