// A shown full-screen ad takes the player's input the way a phone's ad screen does: presses
// reach only its close button and the close input, held inputs read as let go, and with the
// pause-on-background option the game stands still until the ad is closed.
#include <gtest/gtest.h>

#include <functional>

#include "common/headless_world.hpp"
#include "engine/ads/ad_screen_layout.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_focus.hpp"
#include "engine/ui/ui_pointer.hpp"

using nlohmann::json;

namespace {

// Counts what gets through to the game: clicks arrive as the "Press" operation, timed calls as
// "Later", and frames through update(). An unchanged counter is how the tests see that an input
// was blocked or that the game stood still.
class Tally : public eng::Component {
public:
    int presses = 0;
    int updates = 0;
    int delayed = 0;
    void press() { ++presses; }
    void later() { ++delayed; }
    void update() override { ++updates; }
};

// The pointer, the focus and overlayLayout are all given this same space, so a point taken from
// the layout is valid for the pointer too. The safe area is the full screen, without insets.
eng::ScreenSpace screen() {
    eng::ScreenSpace s;
    s.size = {1280, 720};
    s.safeArea = {{0, 0}, {1280, 720}};
    return s;
}

class AdCoverTest : public ::testing::Test {
protected:
    // Leaves the ad already up when a test body starts. The 0.6 s between loadAd() and show()
    // gives the ad time to load, and the frame after show() comes before the overlay is checked.
    AdCoverTest() {
        // The type has to be registered before loadScene(), because the scene names it and its
        // operations by text.
        world.engine().types().add<Tally>("Tally").op("Press", &Tally::press).op("Later", &Tally::later);
        const json press = {{"target", "/Tally"}, {"component", "Tally"}, {"operation", "Press"}};
        world.loadScene("Screen", json::array({
            {{"name", "Tally"}, {"components", {{{"type", "Tally"}}}}},
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}}},
             // The button fills the screen, so every press that gets through lands on it.
             {"children", {{{"name", "Fly"}, {"components", {{{"type", "Button"}, {"hotkey", "fly"}, {"onClick", {press}}}}}}}}},
        }));
        world.frames(1);
        interstitial = sdk.createInterstitial("unit");
        interstitial->loadAd({});
        world.seconds(0.6);
        interstitial->show();
        world.frames(1);
        EXPECT_TRUE(sdk.overlay());
    }
    Tally& tally() { return world.component<Tally>("/Tally"); }
    // Clicks by scene path through the input script, a route separate from the pointer, with no
    // screen position involved.
    void click(const std::string& path) { eng::performAction(world.engine(), {0.0, "click", {path}, 1}, "script"); }
    void pointerAt(eng::Vec2 point) {
        pointer.down(point, screen());
        pointer.up(point, screen());
    }

    // Members are built in this order, and the ones below take world.engine() in their
    // initializers, so the world must stay first. It is also destroyed last.
    test::HeadlessWorld world;
    eng::ads::AdsSdk& sdk = eng::ads::AdsSdk::install(world.engine(), {});
    std::shared_ptr<eng::ads::InterstitialAd> interstitial;
    eng::UiPointer pointer{world.engine()};
    eng::HotkeyButtons hotkeys{world.engine()};
    eng::UiFocus focus{world.engine()};
};

} // namespace

TEST_F(AdCoverTest, PressesUnderTheAdReachNothingButItsCloseButton) {
    eng::Input& input = world.engine().input();
    // Pressed while the ad is already up and never released in this test, so the same press can be
    // read twice: not held under the ad, held again once it has closed.
    input.press("throttle");
    pointerAt({300, 300});
    hotkeys.press("fly");
    hotkeys.release("fly");
    focus.move(eng::UiFocus::Move::Next, screen());
    EXPECT_FALSE(focus.press(screen())) << "a key on the focused button";
    focus.release();
    click("/Canvas/Fly");
    world.frames(2);
    EXPECT_EQ(tally().presses, 0);
    EXPECT_TRUE(world.log().contains("click on /Canvas/Fly ignored: a full-screen ad covers the screen"));
    EXPECT_TRUE(input.covered());
    EXPECT_FALSE(input.isHeld("throttle")) << "a held input reads as let go under the ad";
    EXPECT_TRUE(sdk.overlay()) << "a press beside the close button leaves the ad up";

    const eng::ScreenBox close = eng::ads::overlayLayout(screen()).closeButton;
    // The middle of the box, computed for the same screen the pointer uses, so the press lands on
    // the close button wherever the layout puts it.
    pointerAt((close.min + close.max) * 0.5f);
    world.frames(1);
    EXPECT_FALSE(sdk.overlay()) << "closed by its close button";
    EXPECT_FALSE(input.covered());
    EXPECT_TRUE(input.isHeld("throttle")) << "still held once the ad is gone";
    pointerAt({300, 300});
    click("/Canvas/Fly");
    // One click from the pointer and one from the script; the four attempts under the ad added
    // nothing.
    EXPECT_EQ(tally().presses, 2);
}

TEST_F(AdCoverTest, APressBegunBeforeTheAdIsLetGoUnderItWithoutAClick) {
    struct Case {
        const char* by;
        std::function<void()> begin, end;
    };
    const Case cases[] = {
        {"pointer", [&] { pointer.down({300, 300}, screen()); }, [&] { pointer.up({300, 300}, screen()); }},
        {"hotkey", [&] { hotkeys.press("fly"); }, [&] { hotkeys.release("fly"); }},
        {"focus", [&] {
             focus.move(eng::UiFocus::Move::Next, screen());
             EXPECT_TRUE(focus.press(screen()));
         },
         [&] { focus.release(); }},
    };
    // Each round begins with an ad up, the fixture's in the first and the previous round's in the
    // others. It is closed, the press begun, and a new ad shown before the press ends.
    for (const Case& c : cases) {
        world.engine().input().press("close");
        world.frames(1);
        world.engine().input().release("close");
        ASSERT_FALSE(sdk.overlay()) << c.by;
        c.begin();
        // Proves that the press really took hold; otherwise zero clicks at the end would show
        // nothing.
        ASSERT_TRUE(world.component<eng::Button>("/Canvas/Fly").pressed()) << c.by;
        interstitial = sdk.createInterstitial("unit");
        interstitial->loadAd({});
        world.seconds(0.6);
        interstitial->show();
        world.frames(1);
        ASSERT_TRUE(world.engine().input().covered()) << c.by;
        c.end();
        // The tally is never reset, so zero here also covers the earlier rounds.
        EXPECT_EQ(tally().presses, 0) << c.by;
        EXPECT_FALSE(world.component<eng::Button>("/Canvas/Fly").pressed()) << c.by << ": let go";
    }
}

TEST_F(AdCoverTest, TheCloseInputGetsThroughAndClosesTheAd) {
    world.engine().input().press("close");
    // Unlike "throttle" in the first test, this input reads as held although the ad covers the
    // screen.
    EXPECT_TRUE(world.engine().input().isHeld("close"));
    world.frames(1);
    world.engine().input().release("close");
    EXPECT_FALSE(sdk.overlay());
    click("/Canvas/Fly");
    EXPECT_EQ(tally().presses, 1);
}

TEST_F(AdCoverTest, PauseOnBackgroundHoldsTheGameWhileTheAdIsUpOnly) {
    struct Case {
        bool pause;
        bool standsStill;
    };
    // The ad stays up through both rounds, so the option is the one thing that changes between
    // them.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        sdk.setPauseOnBackground(c.pause);
        world.frames(1); // the option takes effect at the next frame start
        // Due after 0.5 s of game time, within the 1 s run below. It fires in the first round,
        // raising delayed from 0 to 1, and stays waiting in the second.
        tally().invoke("Later", 0.5);
        const double gameTime = world.engine().time().time(), realtime = world.engine().time().realtime();
        const int updates = tally().updates, delayed = tally().delayed;
        world.seconds(1.0);
        EXPECT_NEAR(world.engine().time().realtime(), realtime + 1.0, 0.02) << c.pause;
        // Exact equality is intended: a paused clock must not move by even one frame, while real
        // time runs on in both rounds.
        EXPECT_EQ(world.engine().time().time() == gameTime, c.standsStill) << c.pause;
        EXPECT_EQ(tally().updates == updates, c.standsStill) << c.pause;
        EXPECT_EQ(tally().delayed == delayed, c.standsStill) << c.pause;
    }
    // Closed: the game runs on from where it stood, and the delayed call comes due.
    world.engine().input().press("close");
    world.frames(1);
    world.engine().input().release("close");
    EXPECT_FALSE(world.engine().suspended());
    world.seconds(0.6);
    // One call from the round without the pause and one held back by it, which comes due within
    // these 0.6 s.
    EXPECT_EQ(tally().delayed, 2);
}
