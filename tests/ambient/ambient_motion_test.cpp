// The ambient components on a scratch scene, frame by frame in game time.
#include <gtest/gtest.h>

#include <cmath>

#include "ambient/Rotate.hpp"
#include "ambient/Rotator.hpp"
#include "ambient/Rotator_it.hpp"
#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/looks/animator.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/ui/ui.hpp"

using nlohmann::json;

namespace {

// Scene JSON for one object; the rotation is in Euler degrees, in the order x, y, z.
json objectWith(const std::string& name, json components, json rotation = {0, 0, 0}) {
    return {{"name", name}, {"rotation", std::move(rotation)}, {"components", std::move(components)}};
}

// Brings a difference of angles into -180 to 180, so that a turn across the 0/360 seam compares
// correctly: 359 becomes -1.
float signedDegrees(float d) { return std::remainder(d, 360.f); }

} // namespace

TEST(AmbientMotionTest, RotatorItWrapsWithTheSignOfItsSpeed) {
    test::HeadlessWorld world;
    world.loadScene("Spin", json::array({objectWith("Fan", {{{"type", "Rotator_it"}, {"RotarSpeed", -100}}}, {10, 30, 5})}));
    // One frame lets the component record the object's starting angles in OriginalRotate.
    world.frames(1);
    auto& spin = world.component<Rotator_it>("/Fan");
    EXPECT_NEAR(spin.OriginalRotate.x, 10.f, 1e-3f);
    EXPECT_NEAR(spin.OriginalRotate.z, 5.f, 1e-3f);
    float lowest = 0.f;
    bool wrapped = false;
    // The loop turns about -500 degrees in all, enough for one wrap but not for two.
    for (int frame = 0; frame < 300; ++frame) { // 5 s at -100 degrees per second: past -360 once
        const float before = spin.rotateDegree;
        world.frames(1);
        lowest = std::min(lowest, spin.rotateDegree);
        // At a negative speed the value only falls, so a rise between two frames can only be the
        // wrap.
        if (spin.rotateDegree > before) wrapped = true;
        EXPECT_LE(spin.rotateDegree, 0.f);
        EXPECT_GT(spin.rotateDegree, -360.f);
    }
    EXPECT_TRUE(wrapped);
    // A frame turns about 1.67 degrees, so the last value before a wrap at -360 lies close to it.
    // Staying above -350 would mean that the wrap came too early.
    EXPECT_LT(lowest, -350.f);
    const eng::Vec3 local = eng::toEulerDegrees(world.object("/Fan").transform().localRotation());
    // The yaw may be read back as 220 where rotateDegree is -140; signedDegrees() makes the two
    // equal. Pitch and roll must still be the starting 10 and 5.
    EXPECT_NEAR(signedDegrees(local.y - spin.rotateDegree), 0.f, 0.05f);
    EXPECT_NEAR(local.x, 10.f, 0.05f);
    EXPECT_NEAR(local.z, 5.f, 0.05f);
}

TEST(AmbientMotionTest, RotateTurnsFiftyDegreesInHalfASecondAndStopsWithTime) {
    test::HeadlessWorld world;
    world.loadScene("Spin", json::array({objectWith("Coin", {{{"type", "Rotate"}}}, {0, 20, 0})}));
    world.frames(1);
    // Measured after the first frame, so that start-up does not count as turning.
    const float start = world.object("/Coin").transform().eulerAngles().y;
    world.seconds(0.5);
    // 50 degrees in half a second is 100 per second. The tolerance of 0.5 is less than one frame's
    // 1.67 degrees, so a frame too many or too few fails.
    EXPECT_NEAR(signedDegrees(world.object("/Coin").transform().eulerAngles().y - start), 50.f, 0.5f);
    world.engine().time().setTimeScale(0.f);
    const float frozen = world.object("/Coin").transform().eulerAngles().y;
    world.seconds(1.0);
    // Compared without a tolerance of its own: a single frame's step would show.
    EXPECT_FLOAT_EQ(world.object("/Coin").transform().eulerAngles().y, frozen);
}

// Rotate keeps its pitch and roll turns between frames; the rotation stays exactly what
// setting its Euler angles gives, also when the angles off the vertical axis change.
TEST(AmbientMotionTest, RotateSetsExactlyItsEulerAnglesWhileTheTiltStaysOrChanges) {
    test::HeadlessWorld world;
    world.loadScene("Spin", json::array({objectWith("Coin", {{{"type", "Rotate"}}}, {30, 20, -10})}));
    world.frames(1);
    auto& coin = world.object("/Coin");
    auto& spin = world.component<Rotate>("/Coin");
    // Worked out anew from spin.angle on each call, so it follows the yaw the component has added
    // since.
    auto expected = [&] { return glm::normalize(eng::fromEulerDegrees(spin.angle)); };
    world.frames(2);
    // An exact comparison: the turns kept between frames must give the very same numbers as a
    // fresh calculation.
    EXPECT_EQ(coin.transform().rotation(), expected());
    // Makes the kept pitch and roll turns out of date. The next frame must show the new tilt, and
    // two further frames check it once it is kept again.
    spin.angle.x = 5.f;
    spin.angle.z = 45.f;
    world.frames(1);
    EXPECT_EQ(coin.transform().rotation(), expected());
    world.frames(2);
    EXPECT_EQ(coin.transform().rotation(), expected());
}

// Rotates turn in the order of their own steps, so one below another starts from its parent's
// turn of the same frame, also after either was switched off and on again or one was destroyed.
TEST(AmbientMotionTest, RotatesBelowRotatesTurnAfterTheirParentsWhateverCameAndWent) {
    test::HeadlessWorld world;
    json outer = objectWith("Outer", {{{"type", "Rotate"}}}, {0, 20, 0});
    // The children have yaws and tilts of their own. A child turned before its parent would be
    // carried along by the parent's turn and no longer match its own angles.
    outer["children"] = json::array({objectWith("Inner", {{{"type", "Rotate"}}}, {10, 50, 0}),
                                     objectWith("Other", {{{"type", "Rotate"}}}, {0, 80, 5})});
    world.loadScene("Spin", json::array({objectWith("First", {{{"type", "Rotate"}}}), outer, objectWith("Last", {{{"type", "Rotate"}}})}));
    world.frames(2);
    auto expectTurnedAsItsAngles = [&](const std::string& path) {
        const eng::Quat want = glm::normalize(eng::fromEulerDegrees(world.component<Rotate>(path).angle));
        const eng::Quat got = world.object(path).transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value; a dot
        // product of 1 means no difference.
        EXPECT_NEAR(std::abs(glm::dot(want, got)), 1.f, 1e-6f) << path;
    };
    const std::vector<std::string> all = {"/First", "/Outer", "/Outer/Inner", "/Outer/Other", "/Last"};
    auto& outerSpin = world.component<Rotate>("/Outer");
    outerSpin.setEnabled(false);
    world.frames(1);
    const float stood = outerSpin.angle.y;
    outerSpin.setEnabled(true); // back after the ones below it were listed
    world.frames(3);
    // Without this the angle check below would also pass for an Outer that stands still at its
    // stored angle.
    EXPECT_NE(outerSpin.angle.y, stood);
    for (const auto& path : all) expectTurnedAsItsAngles(path);
    // One object leaves for good while another is away for a frame, so the order has to survive
    // both at once.
    world.engine().destroy(world.object("/First"));
    world.object("/Outer/Inner").setActive(false);
    world.frames(1);
    world.object("/Outer/Inner").setActive(true);
    world.frames(2);
    // The paths are listed again because /First no longer exists.
    for (const auto& path : {"/Outer", "/Outer/Inner", "/Outer/Other", "/Last"}) expectTurnedAsItsAngles(path);
}

TEST(AmbientMotionTest, RotatorStepsByItsCurveAndKeepsTheObjectLevel) {
    struct Case {
        const char* name;
        json curve;
        float speed;
        float yawAfterTenFrames; // degrees turned
    };
    // A curve is a list of time and value pairs. Both are flat, so it does not matter at which
    // time a frame samples them: 1 times speed 2 over 10 frames gives 20 degrees.
    const Case cases[] = {
        {"a zero curve leaves the yaw", json::array({{0, 0}, {10, 0}}), 5.f, 0.f},
        {"one unit times speed 2, per frame", json::array({{0, 1}, {10, 1}}), 2.f, 20.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeadlessWorld world;
        // The object starts with a pitch of 25 and a roll of -15, so that clearing them can be
        // seen.
        world.loadScene("Spin", json::array({objectWith("Prop", {{{"type", "Rotator"}, {"curve", c.curve}, {"speed", c.speed}}},
                                                        {25, 40, -15})}));
        world.frames(10);
        const eng::Vec3 e = world.object("/Prop").transform().eulerAngles();
        EXPECT_NEAR(signedDegrees(e.x), 0.f, 0.01f) << "pitch cleared";
        EXPECT_NEAR(signedDegrees(e.z), 0.f, 0.01f) << "roll cleared";
        // The turn is counted from the starting yaw of 40, which is kept.
        EXPECT_NEAR(signedDegrees(e.y - 40.f), c.yawAfterTenFrames, 0.05f);
        // The yaw steps per frame, but the curve's time runs in game seconds: 10 frames are a
        // sixth of a second.
        EXPECT_NEAR(world.component<Rotator>("/Prop").time, 10.f / 60.f, 1e-4f);
    }
}

TEST(AmbientMotionTest, ObjectMoveDriftsAlongWorldZ) {
    test::HeadlessWorld world;
    // The quarter turn about y points the object's own forward axis along world x. An unchanged x
    // thus proves that the drift ignores the rotation.
    world.loadScene("Drift", json::array({{{"name", "Cloud"}, {"position", {1, 2, 3}}, {"rotation", {0, 90, 0}},
                                            {"components", {{{"type", "ObjectMove"}, {"timeToReachTarget", 4}}}}}}));
    world.frames(1);
    const eng::Vec3 start = world.object("/Cloud").transform().position();
    world.seconds(0.5);
    const eng::Vec3 now = world.object("/Cloud").transform().position();
    EXPECT_FLOAT_EQ(now.x, start.x);
    EXPECT_FLOAT_EQ(now.y, start.y);
    // With timeToReachTarget at 4, half a second moves the object by 2 units.
    EXPECT_NEAR(now.z - start.z, 2.f, 1e-3f);
}

TEST(AmbientMotionTest, CoinLabelEffectSwitchAndAnimationPickerAnswerTheScene) {
    test::HeadlessWorld world;
    // Fireworks starts inactive, so finding it active later proves the call. Probe has no
    // expectations of its own: its components only have to load and run their frames along with
    // the rest.
    world.loadScene("Menu", json::array({
        {{"name", "Coins"}, {"components", {{{"type", "Text"}}, {{"type", "showallcoin"}}}}},
        {{"name", "Finish"}, {"components", {{{"type", "EnableEffect"}, {"Effect", "/Finish/Fireworks"}}}},
         {"children", {{{"name", "Fireworks"}, {"active", false}}}}},
        {{"name", "Rider"}, {"components", {{{"type", "Animator"}}, {{"type", "PlayerAnimationController"}}}}},
        {{"name", "Probe"}, {"components", {{{"type", "CollectionCheck"}}, {{"type", "LevelItems"}}, {{"type", "ScaleAnim"}},
                                             {{"type", "ScaleAnimHand"}}, {{"type", "SetDogSpeed"}}, {{"type", "Projectile"}}}}},
    }));
    PrefsManager::SetCoinsValue(120);
    world.frames(1);
    auto& label = world.component<eng::Text>("/Coins");
    EXPECT_EQ(label.text, "120");
    PrefsManager::SetCoinsValue(135);
    // Storing a new balance does not reach the label by itself; it changes when the next frame
    // runs.
    EXPECT_EQ(label.text, "120");
    world.frames(1);
    EXPECT_EQ(label.text, "135") << "the next frame shows the change";

    // Calls an operation by its registered names with arguments as text, so the registration is
    // tested along with the method.
    auto call = [&](const std::string& path, const std::string& type, const std::string& op, std::vector<std::string> args) {
        eng::Component* c = world.object(path).getComponent(type);
        // ASSERT leaves only this lambda, not the test, but it keeps the null pointer from being
        // used below.
        ASSERT_NE(c, nullptr);
        c->type().operation(op)->call(*c, args);
    };
    call("/Finish", "EnableEffect", "EnableFinsihEffect", {});
    EXPECT_TRUE(world.object("/Finish/Fireworks").activeSelf());
    call("/Rider", "PlayerAnimationController", "PlayAnimation", {"3"});
    // The text "3" has arrived as the integer 3 in the animator's parameter.
    EXPECT_EQ(world.component<eng::Animator>("/Rider").getInteger("param"), 3);
}

TEST(AmbientMotionTest, TheGamesCoinsSpinAndTheMenuShowsTheBalance) {
    test::HeadlessWorld world(test::HeadlessWorld::Options{.copyGameContent = true});
    // The mode and level are stored before the load, so that the scene finds them when it comes
    // up.
    PrefsManager::SetGameMode("CareerMode");
    PrefsManager::SetCurrentLevel(1);
    world.loadGameScene("For AI Testing");
    world.frames(2);
    eng::GameObject& coin = world.object("/Levels/Level1/Coin1");
    const float yaw = coin.transform().eulerAngles().y;
    world.seconds(0.5);
    // The absolute value accepts a spin in either direction; only the 50 degrees in half a second
    // count.
    EXPECT_NEAR(std::abs(signedDegrees(coin.transform().eulerAngles().y - yaw)), 50.f, 1.f);

    PrefsManager::SetCoinsValue(4321);
    world.loadGameScene("MenuScene");
    world.frames(2);
    EXPECT_EQ(world.component<eng::Text>("/MenuCanvas/Coins/Value").text, "4321");
}

TEST(AmbientMotionTest, ScrollersMoveTheTextureWithGameTimeAndStandStillWhenItIsFrozen) {
    test::HeadlessWorld world;
    auto scroller = [](const std::string& name, const std::string& type, json fields) {
        fields["type"] = type;
        return json{{"name", name}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "plane"}}, fields}}};
    };
    // Lake and River have the same defaults so that they can be compared. Bare has no renderer,
    // which must lead to the log line checked below.
    world.loadScene("Water", json::array({scroller("Lake", "WaterAnimation", json::object()),
                                          scroller("River", "WaterAnimation", json::object()),
                                          scroller("Belt", "Aniamtion", {{"scrollSpeed", 0.25}}),
                                          {{"name", "Bare"}, {"components", {{{"type", "WaterAnimation"}}}}}}));
    // Returns a copy, so a stored offset does not move on with the material.
    auto offset = [&](const char* path) { return world.component<eng::MeshRenderer>(path).material.textureOffset; };
    world.frames(1);
    // Takes off the time of the frame already run, to end at 4 s on the game clock.
    world.seconds(4.0 - world.engine().time().time());
    const auto t = static_cast<float>(world.engine().time().time());
    // Time moves in whole frames and may miss 4 s by up to one of them. The expectations below
    // therefore use t, and the test stops here if it is further off.
    ASSERT_NEAR(t, 4.f, 1.f / 60.f);
    // At 4 s with the default speed the water's offset is (0, -2); exactly -t * 0.5 at the frame's time.
    EXPECT_NEAR(offset("/Lake").x, 0.f, 1e-6f);
    EXPECT_NEAR(offset("/Lake").y, -0.5f * t, 1e-4f);
    EXPECT_NEAR(offset("/Lake").y, -2.f, 0.01f);
    EXPECT_EQ(offset("/River"), offset("/Lake")) << "two scrollers of one speed stay in step";
    // At 4 s the belt has moved by about 0.25 * 4 = 1, along x instead of y.
    EXPECT_NEAR(offset("/Belt").x, 0.25f * t, 1e-4f) << "sideways";
    EXPECT_NEAR(offset("/Belt").y, 0.f, 1e-6f);
    EXPECT_TRUE(world.log().contains("WaterAnimation.rend is not set on /Bare"));

    world.engine().time().setTimeScale(0.f);
    const eng::Vec2 frozen = offset("/Lake");
    world.seconds(1.0);
    EXPECT_EQ(offset("/Lake"), frozen);
}

TEST(AmbientMotionTest, TheGamesWaterAndFinishBannerScroll) {
    test::HeadlessWorld world(test::HeadlessWorld::Options{.copyGameContent = true});
    world.loadScene("Course", json::array({{{"name", "Water"}, {"template", "templates/course/Water.json"}},
                                           {{"name", "Finish"}, {"template", "templates/course/Finish.json"}}}));
    world.frames(2);
    auto& water = world.component<eng::MeshRenderer>("/Water/Look").material;
    auto& banner = world.component<eng::MeshRenderer>("/Finish/LookBanner").material;
    // Copies on purpose: water and banner are references whose offsets change with each frame.
    const eng::Vec2 waterBefore = water.textureOffset, bannerBefore = banner.textureOffset;
    world.seconds(1.0);
    // A difference over one second, since the two frames before have already scrolled. The
    // tolerance of 0.02 allows for a frame more or less, which is about 0.008 here.
    EXPECT_NEAR(water.textureOffset.y - waterBefore.y, -0.5f, 0.02f) << "the water runs towards -V";
    EXPECT_NEAR(banner.textureOffset.x - bannerBefore.x, 0.25f, 0.02f) << "the banner runs sideways";
    // The material has a scroll setting of its own, which must stay zero while the component moves
    // the offset.
    EXPECT_EQ(water.scroll, eng::Vec2(0.f)) << "one mover of the offset, not two";
}
