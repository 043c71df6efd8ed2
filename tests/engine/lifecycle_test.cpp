// When the engine calls each step of a component, what inactive objects receive, execution
// order, deferred destruction, transforms through parents, templates and tag lookup.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <string>
#include <vector>

#include "common/headless_world.hpp"

using nlohmann::json;

namespace {

// Global because the engine creates the components and has no way to hand them a list. The fixture
// clears it for each test, and tests clear it again between phases.
std::vector<std::string> journal; // "<object>:<step>", in call order

// Notes every host step it receives.
class Recorder : public eng::Component {
public:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

protected:
    // Entries carry the object's name, not the component's type, so two recorders on one object
    // could not be told apart.
    void note(const char* step) { journal.push_back(gameObject().name() + ":" + step); }
};

// Runs before everything else and leaves a value for later components to read in start().
class Early : public Recorder {
public:
    int ready = 0;
    // Set in start() and not in awake(), so that a reader finds 42 only if this start() ran before
    // its own.
    void start() override {
        ready = 42;
        Recorder::start();
    }
};

class Reader : public Recorder {
public:
    eng::ComponentRef<Early> source;
    // The value tells what went wrong: -1 means start() never ran, -2 that the reference was
    // empty, and 0 that Early had not started yet.
    int seen = -1;
    void start() override {
        seen = source ? source->ready : -2;
        Recorder::start();
    }
};

// Switches its target on from within start(), while the engine is already busy starting
// components.
class Activator : public eng::Component {
public:
    eng::ObjectRef target;
    void start() override { target->setActive(true); }
};

// In the given frame destroys an object and a single component, then checks in the same
// frame's after-frame step that both are still there.
class Destroyer : public eng::Component {
public:
    eng::ObjectRef victim;
    eng::ComponentRef<Recorder> part;
    int atFrame = 0;
    bool seenAfterDestroy = false;
    void update() override {
        // Acts in one frame only; in a later frame the references would already be empty and must
        // not be dereferenced.
        if (engine().time().frameCount() != static_cast<std::uint64_t>(atFrame)) return;
        engine().destroy(*victim);
        engine().destroy(*part);
    }
    void lateUpdate() override {
        // Checks both references and the lookup by path, since a destroyed object could vanish
        // from one and not from the other.
        if (engine().time().frameCount() == static_cast<std::uint64_t>(atFrame))
            seenAfterDestroy = victim && part && engine().find("/Victim") != nullptr;
    }
};

// Counts instead of writing to the journal, so it can sit beside a Recorder without changing the
// expected entries.
class StepTally : public eng::Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};

// Places two copies of a template from within start(). The quarter turn about Y makes a wrongly
// composed child position visible.
class Spawner : public eng::Component {
public:
    eng::TemplateRef prefab;
    eng::ObjectRef under;
    void start() override {
        for (int i = 0; i < 2; ++i)
            engine().instantiate(*prefab, {5.f, 0.f, 0.f}, eng::fromEulerDegrees({0.f, 90.f, 0.f}), under.get());
    }
};

// Hides every panel when it is created, then shows the first again.
class PanelSwitch : public eng::Component {
public:
    std::vector<eng::ObjectRef> panels;
    // The list must not be empty, as front() needs an element. Switching in awake() reaches panels
    // that come later in the scene before their own turn to be activated.
    void awake() override {
        for (auto& panel : panels) panel->setActive(false);
        panels.front()->setActive(true);
    }
};

// Hides its own object whenever it comes on, once told to.
class Hider : public eng::Component {
public:
    // Off while the scene loads, so the object comes up normally; a test sets it before switching
    // the object on again.
    bool hide = false;
    void onEnable() override {
        // Switches the object off from inside its own activation, before its children have had
        // their turn.
        if (hide) gameObject().setActive(false);
    }
};

// Steps reached through a class between the type and Component, or declared out of reach.
class InheritsItsUpdate : public StepTally {};
class PrivateUpdate : public eng::Component {
public:
    int updates = 0;

private:
    // Access is checked against the type a call is made through, so a call through Component still
    // reaches this private override.
    void update() override { ++updates; }
};

// From its second frame on, switches its target off and on again in alternate frames.
class Flipper : public eng::Component {
public:
    eng::ComponentRef<StepTally> target;
    int frames = 0;
    void update() override {
        // The first frame leaves the target alone, which gives it one undisturbed update before
        // the switching begins.
        if (++frames >= 2) target->setEnabled(!target->enabled());
    }
};

// Returns the journal without one step. Fixed steps depend on accumulated game time and not on the
// frame, so tests drop them to compare the remaining order exactly. The colon in the suffix keeps
// an object's name from matching.
std::vector<std::string> without(const std::string& step) {
    std::vector<std::string> kept;
    for (const auto& entry : journal)
        if (!entry.ends_with(":" + step)) kept.push_back(entry);
    return kept;
}

// Gives -1 for an entry that is not there; callers have to check this before comparing positions.
std::ptrdiff_t indexOf(const std::string& entry) {
    const auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : it - journal.begin();
}

// Rotations go through rounded sines and cosines, so positions are compared with a small
// tolerance.
void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Describes a component that has a type and no fields, for use in scene JSON.
json with(const char* type) { return json{{"type", type}}; }

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and an
// empty journal. The names registered here are the ones the scenes use.
class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        journal.clear();
        // Types have to be registered before a scene that names them is built.
        auto& types = world.engine().types();
        types.add<Recorder>("Recorder");
        // Lower numbers run first, so this puts Early ahead of components left at the default
        // order.
        types.add<Early>("Early").order(-100);
        types.add<Reader>("Reader").field("source", &Reader::source);
        types.add<Activator>("Activator").field("target", &Activator::target);
        types.add<Destroyer>("Destroyer")
            .field("victim", &Destroyer::victim)
            .field("part", &Destroyer::part)
            .field("atFrame", &Destroyer::atFrame);
        types.add<StepTally>("StepTally");
        types.add<PanelSwitch>("PanelSwitch").field("panels", &PanelSwitch::panels);
        types.add<Hider>("Hider");
        types.add<InheritsItsUpdate>("InheritsItsUpdate");
        types.add<PrivateUpdate>("PrivateUpdate");
        types.add<Flipper>("Flipper").field("target", &Flipper::target);
        types.add<Spawner>("Spawner").field("prefab", &Spawner::prefab).field("under", &Spawner::under);
    }
    // As a member it is constructed before the constructor's body runs, which already uses it.
    test::HeadlessWorld world;
};

} // namespace

TEST_F(LifecycleTest, StepsComeInOrderCreationActivationStartUpThenFrames) {
    world.loadScene("Main", json::array({{{"name", "A"}, {"components", {with("Recorder")}}}}));
    EXPECT_TRUE(journal.empty()) << "the scene switches at the next frame boundary";

    world.frames(1); // 1/60 s: less than one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"A:awake", "A:enable", "A:start", "A:update", "A:late"}));

    journal.clear();
    world.frames(1); // the game time now covers a fixed step, which comes before the frame step
    // One fixed step after two frames, and none after the first, means that the step is longer
    // than 1/60 s and fits into 2/60 s.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:fixed", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, SceneLoadActivatesEveryComponentBeforeAnyStarts) {
    world.loadScene("Main", json::array({
        {{"name", "A"}, {"components", {with("Recorder")}}, {"children", {{{"name", "B"}, {"components", {with("Recorder")}}}}}},
        {{"name", "C"}, {"components", {with("Recorder")}}},
    }));
    world.frames(1);
    // Starting from -1 and from the journal's size lets the first real positions replace both
    // values in max and min.
    std::ptrdiff_t lastActivation = -1, firstStart = static_cast<std::ptrdiff_t>(journal.size());
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        const auto awake = indexOf(std::string(name) + ":awake"), enable = indexOf(std::string(name) + ":enable");
        const auto start = indexOf(std::string(name) + ":start");
        ASSERT_GE(awake, 0);
        // A component is enabled right after its own creation, with no entry of another object in
        // between.
        EXPECT_EQ(enable, awake + 1);
        ASSERT_GE(start, 0);
        lastActivation = std::max(lastActivation, enable);
        firstStart = std::min(firstStart, start);
    }
    // Compares the latest activation with the earliest start, so the test does not depend on the
    // order among the objects.
    EXPECT_LT(lastActivation, firstStart);
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNoSteps) {
    world.loadScene("Main", json::array({
        {{"name", "Parent"}, {"active", false}, {"children", {{{"name", "Child"}, {"components", {with("Recorder")}}}}}},
        {{"name", "Off"}, {"active", false}, {"components", {with("Recorder")}}},
        {{"name", "Idle"}, {"components", {{{"type", "Recorder"}, {"enabled", false}}}}},
    }));
    // Several frames, so that a step given late to an inactive object would show as well.
    world.frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Idle:awake"})) << "a disabled component is created, nothing more";
    auto& child = world.object("/Parent/Child");
    // The child's own flag stays on; it is inactive purely through its parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    journal.clear();
    // Creation and activation happen inside the setActive call, while start() waits for the next
    // frame.
    world.object("/Parent").setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:awake", "Child:enable"})) << "at once, on activation";
    world.frames(1);
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Child:awake", "Child:enable", "Child:start", "Child:update", "Child:late"}));

    journal.clear();
    world.object("/Parent").setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:disable"}));
    // Not even fixed steps may arrive while the parent is off, so the journal is compared here
    // without filtering.
    world.frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:disable"}));

    journal.clear();
    world.object("/Parent").setActive(true);
    world.frames(1);
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Child:enable", "Child:update", "Child:late"}))
        << "created and started once only";

    journal.clear();
    // Idle was created when the scene loaded, so enabling it brings no second awake; its start()
    // was still outstanding and comes now.
    world.component<Recorder>("/Idle").setEnabled(true);
    world.frames(1);
    // Off is still inactive and therefore absent from the list.
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Idle:enable", "Idle:start", "Child:update", "Idle:update", "Child:late", "Idle:late"}));
}

TEST_F(LifecycleTest, ActivationAndDeactivationAlternateWhenStepsSwitchObjects) {
    world.loadScene("Main", json::array({
        {{"name", "Menu"}, {"components", {{{"type", "PanelSwitch"}, {"panels", {"/Main", "/Options"}}}}}},
        {{"name", "Main"}, {"components", {with("Recorder")}}},
        {{"name", "Options"}, {"components", {with("Recorder")}}},
        {{"name", "Box"}, {"components", {with("Hider")}}, {"children", {{{"name", "Inside"}, {"components", {with("Recorder")}}}}}},
    }));
    world.frames(1);
    // Menu comes first and its awake() switches Main off and on and Options off before their turn.
    // Main must still be created and enabled just once, and Options leaves no entry.
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Main:awake", "Main:enable", "Inside:awake", "Inside:enable",
                                                          "Main:start", "Inside:start", "Main:update", "Inside:update",
                                                          "Main:late", "Inside:late"}));

    // Inside is disabled by this; the journal is cleared afterwards, so that entry does not count
    // below.
    world.object("/Box").setActive(false);
    // Has to be set while Box is off, so that the next activation runs into it.
    world.component<Hider>("/Box").hide = true;
    journal.clear();
    // The Hider's onEnable() switches Box off before the activation reaches Inside, so Inside gets
    // neither enable nor disable.
    world.object("/Box").setActive(true); // and at once off again
    EXPECT_FALSE(world.object("/Box").activeSelf());
    EXPECT_TRUE(journal.empty()) << "Inside was off already: no second deactivation";
    world.component<Hider>("/Box").hide = false;
    world.object("/Box").setActive(true);
    // A single enable: Inside was created at load, and the broken-off activation must not have
    // left it marked as active.
    EXPECT_EQ(journal, (std::vector<std::string>{"Inside:enable"}));
}

TEST_F(LifecycleTest, EarlierExecutionOrderRunsFirstWhereverItIsInTheScene) {
    world.loadScene("Main", json::array({
        {{"name", "Reading"}, {"components", {{{"type", "Reader"}, {"source", "/Setup"}}}}},
        {{"name", "Setup"}, {"components", {with("Early")}}},
    }));
    // Reading stands first in the scene, so in plain scene order its start() would see 0.
    world.frames(1);
    EXPECT_EQ(world.component<Reader>("/Reading").seen, 42);
    // The order holds for each step, and for activation as a pair: Setup is created and enabled
    // before Reading is even created.
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Setup:awake", "Setup:enable", "Reading:awake", "Reading:enable",
                                                          "Setup:start", "Reading:start", "Setup:update", "Reading:update",
                                                          "Setup:late", "Reading:late"}));
}

TEST_F(LifecycleTest, ObjectsActivatedDuringStartUpStartInTheSameFrame) {
    world.loadScene("Main", json::array({
        {{"name", "Switch"}, {"components", {{{"type", "Activator"}, {"target", "/Lamp"}}}}},
        {{"name", "Lamp"}, {"active", false}, {"components", {with("Recorder")}}},
    }));
    world.frames(1);
    // Lamp is switched on by another component's start(), yet its own start() still comes before
    // the updates of this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp:awake", "Lamp:enable", "Lamp:start", "Lamp:update", "Lamp:late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    world.loadScene("Main", json::array({
        {{"name", "Victim"}, {"components", {with("Recorder")}}, {"children", {{{"name", "Kid"}, {"components", {with("Recorder")}}}}}},
        {{"name", "Mixed"}, {"components", {with("Recorder"), with("StepTally")}}},
        {{"name", "Killer"}, {"components", {{{"type", "Destroyer"}, {"victim", "/Victim"}, {"part", "/Mixed"}, {"atFrame", 2}}}}},
    }));
    // The first frame passes without destruction; the Destroyer acts in frame 2.
    world.frames(1);
    // Taken while everything exists. They must empty themselves later, including those to the
    // child and to the victim's component, which were not passed to destroy() themselves.
    const eng::ObjectRef victim = &world.object("/Victim");
    const eng::ObjectRef kid = &world.object("/Victim/Kid");
    const eng::ComponentRef<Recorder> victimPart = world.object("/Victim").getComponent<Recorder>();
    const eng::ComponentRef<Recorder> mixedPart = world.object("/Mixed").getComponent<Recorder>();

    journal.clear();
    world.frames(1);
    EXPECT_TRUE(world.component<Destroyer>("/Killer").seenAfterDestroy) << "still there until the frame ends";
    EXPECT_FALSE(victim);
    EXPECT_FALSE(kid);
    EXPECT_FALSE(victimPart);
    EXPECT_FALSE(mixedPart);
    EXPECT_EQ(world.engine().find("/Victim"), nullptr);
    EXPECT_EQ(world.object("/Mixed").getComponent<Recorder>(), nullptr);
    // What remains is the StepTally, since destroying a component leaves its object alone.
    EXPECT_EQ(world.object("/Mixed").components().size(), 1u);
    // Removal follows the order of the destroy calls: first Victim's whole subtree, then Mixed's
    // recorder. Within the subtree both objects are disabled before either is destroyed, parent
    // first.
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Victim:update", "Kid:update", "Mixed:update", "Victim:late", "Kid:late",
                                                          "Mixed:late", "Victim:disable", "Kid:disable", "Victim:destroy",
                                                          "Kid:destroy", "Mixed:disable", "Mixed:destroy"}));

    journal.clear();
    const int before = world.component<StepTally>("/Mixed").updates;
    world.frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.component<StepTally>("/Mixed").updates, before + 2) << "the object's other component goes on";
}

TEST_F(LifecycleTest, WorldPlacementComposesThroughEveryParent) {
    // Grand turns +X into -Z and doubles sizes; Parent turns a further quarter.
    world.loadScene("Main", json::array({{{"name", "Grand"}, {"position", {10, 0, 0}}, {"rotation", {0, 90, 0}}, {"scale", {2, 2, 2}},
                                          {"children", {{{"name", "Parent"}, {"position", {1, 0, 0}}, {"rotation", {0, 90, 0}},
                                                         {"children", {{{"name", "Child"}, {"position", {0, 0, 1}}}}}}}}}}));
    world.frames(1);
    auto& parent = world.object("/Grand/Parent");
    auto& child = world.object("/Grand/Parent/Child");
    // Grand turns Parent's offset (1, 0, 0) into (0, 0, -1) and doubles it to (0, 0, -2); added to
    // (10, 0, 0) this gives (10, 0, -2).
    expectNear(parent.transform().position(), {10, 0, -2});
    // Two quarter turns make a half turn, so the offset (0, 0, 1) points to -Z and, doubled, ends
    // 2 units beyond Parent.
    expectNear(child.transform().position(), {10, 0, -4});
    expectNear(child.transform().forward(), {0, 0, -1});
    EXPECT_NEAR(child.transform().eulerAngles().y, 180.f, 1e-3f);

    // The local position follows by working backwards: (12, 0, -2) less Parent's (10, 0, -2) is
    // (2, 0, 0), the half turn makes it (-2, 0, 0), and halving gives (-1, 0, 0).
    child.transform().setPosition({12, 0, -2});
    expectNear(child.transform().position(), {12, 0, -2});
    // 2 units in the world are 1 unit under the doubled Grand.
    expectNear(child.transform().localPosition(), {-1, 0, 0});

    // Changing the parent keeps the placement in the world and recomputes the local one. Going
    // back under the old parent must therefore restore the same local position.
    child.setParent(nullptr);
    EXPECT_EQ(child.path(), "/Child");
    expectNear(child.transform().position(), {12, 0, -2});
    EXPECT_NEAR(child.transform().eulerAngles().y, 180.f, 1e-3f);
    child.setParent(&parent);
    expectNear(child.transform().position(), {12, 0, -2});
    expectNear(child.transform().localPosition(), {-1, 0, 0});
}

// World placements are kept between reads; every change above an object must show in its next
// read, with the same value a walk up the parents gives.
TEST_F(LifecycleTest, KeptWorldPlacementFollowsEveryChangeAbove) {
    world.loadScene("Main", json::array({{{"name", "Grand"}, {"position", {10, 0, 0}}, {"rotation", {0, 90, 0}},
                                          {"children", {{{"name", "Parent"}, {"position", {1, 2, 0}},
                                                         {"children", {{{"name", "Child"}, {"position", {0, 0, 1}}}}}}}}},
                                         {{"name", "Other"}, {"position", {0, 5, 0}}, {"rotation", {90, 0, 0}}}}));
    world.frames(1);
    auto& grand = world.object("/Grand");
    auto& other = world.object("/Other");
    auto& parent = world.object("/Grand/Parent");
    auto& child = world.object("/Grand/Parent/Child");
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool moves; // reparenting keeps the world placement, up to rounding
    };
    // The changes build on one another, so their order matters: turning Other moves the child only
    // because Parent was put under it just before.
    const Change changes[] = {
        {"grandparent moved", [&] { grand.transform().setLocalPosition({-3, 1, 7}); }, true},
        {"grandparent turned", [&] { grand.transform().setLocalRotation(eng::fromEulerDegrees({0, 30, 10})); }, true},
        {"grandparent scaled", [&] { grand.transform().setLocalScale({2, 1, 3}); }, true},
        {"parent placed in the world", [&] { parent.transform().setPosition({4, 4, 4}); }, true},
        {"parent moved under another root", [&] { parent.setParent(&other); }, false},
        {"that root turned", [&] { other.transform().setRotation(eng::fromEulerDegrees({0, 0, 45})); }, true},
        {"parent made a root", [&] { parent.setParent(nullptr); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)child.transform().position(); // kept from here on
        (void)child.transform().rotation();
        // Reading before the change matters: a placement that had not been read might be computed
        // afresh anyway and hide a stale one.
        const eng::Vec3 before = child.transform().position();
        change.apply();
        // Changes move Parent about but never detach Child from it, so parent() is not null here.
        const eng::Transform& above = child.parent()->transform();
        // Compared exactly, not within a tolerance: a kept placement must be the very result of
        // composing the parent's placement with the local one.
        EXPECT_EQ(child.transform().position(), above.transformPoint(child.transform().localPosition()));
        EXPECT_EQ(child.transform().rotation(), above.rotation() * child.transform().localRotation());
        if (change.moves) {
            // The comparisons above would also pass if the child and its parent were both stale,
            // so a real move must change the value too.
            EXPECT_NE(child.transform().position(), before);
        }
    }
}

TEST_F(LifecycleTest, TemplatesInstantiateAtTheGivenPlacementAndStartThatFrame) {
    // The root's own position is far from where the copies go, so it would show if it were used
    // instead of the given placement.
    world.writeContent("templates/Pickup.json",
                       json{{"name", "Pickup"}, {"position", {100, 100, 100}}, {"components", {with("Recorder")}},
                            {"children", {{{"name", "Glow"}, {"position", {0, 1, 2}}, {"components", {with("Recorder")}}}}}}
                           .dump());
    world.loadScene("Main", json::array({
        {{"name", "Holder"}, {"position", {0, 10, 0}}},
        {{"name", "Factory"}, {"components", {{{"type", "Spawner"}, {"prefab", "templates/Pickup.json"}, {"under", "/Holder"}}}}},
    }));
    world.frames(1);
    auto& holder = world.object("/Holder");
    ASSERT_EQ(holder.childCount(), 2u);
    EXPECT_NE(holder.child(0), holder.child(1));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const eng::GameObject& pickup = *holder.child(i);
        EXPECT_EQ(pickup.name(), "Pickup");
        EXPECT_EQ(pickup.templatePath(), "templates/Pickup.json");
        // The given placement counts in the world: y stays 0 although Holder sits at 10.
        expectNear(pickup.transform().position(), {5, 0, 0});
        // The quarter turn about Y takes Glow's offset (0, 1, 2) to (2, 1, 0); added to (5, 0, 0)
        // this gives (7, 1, 0).
        expectNear(pickup.child(0)->transform().position(), {7, 1, 0});
    }
    // Each copy is activated completely inside instantiate(), child included, before the next one
    // is made; the starts follow once both exist.
    EXPECT_EQ(without("fixed"), (std::vector<std::string>{"Pickup:awake", "Pickup:enable", "Glow:awake", "Glow:enable",
                                                          "Pickup:awake", "Pickup:enable", "Glow:awake", "Glow:enable",
                                                          "Pickup:start", "Glow:start", "Pickup:start", "Glow:start",
                                                          "Pickup:update", "Glow:update", "Pickup:update", "Glow:update",
                                                          "Pickup:late", "Glow:late", "Pickup:late", "Glow:late"}));
}

TEST_F(LifecycleTest, FindWithTagFindsTheFirstObjectActiveInTheHierarchy) {
    world.loadScene("Main", json::array({
        {{"name", "Hidden"}, {"tag", "Goal"}, {"active", false}},
        {{"name", "Group"}, {"active", false}, {"children", {{{"name", "Inner"}, {"tag", "Goal"}}}}},
        {{"name", "Rack"}, {"children", {{{"name", "Shelf"}, {"tag", "Goal"}}}}},
        {{"name", "Last"}, {"tag", "Goal"}},
    }));
    world.frames(1);
    auto& engine = world.engine();
    // Hidden is off itself and Inner through its parent, so both are passed over. Shelf is nested
    // but belongs to an earlier root than Last.
    EXPECT_EQ(engine.findWithTag("Goal"), &world.object("/Rack/Shelf"));
    EXPECT_EQ(engine.findAllWithTag("Goal"), (std::vector<eng::GameObject*>{&world.object("/Rack/Shelf"), &world.object("/Last")}));
    // Switching off Rack takes Shelf out of the search although Shelf's own flag does not change.
    world.object("/Rack").setActive(false);
    EXPECT_EQ(engine.findWithTag("Goal"), &world.object("/Last"));
    world.object("/Last").setActive(false);
    EXPECT_EQ(engine.findWithTag("Goal"), nullptr);
    // Inner becomes findable through its parent alone; its tag and its own flag were set all
    // along.
    world.object("/Group").setActive(true);
    EXPECT_EQ(engine.findWithTag("Goal"), &world.object("/Group/Inner"));
    EXPECT_EQ(engine.findWithTag("Nothing"), nullptr);
}

// The tag index must answer what a depth-first walk of the tree does, whatever moved.
TEST_F(LifecycleTest, FindWithTagAnswersAsAWalkOfTheTreeWhileObjectsMoveAndChange) {
    world.loadScene("Main", json::array({
        {{"name", "Off"}, {"tag", "Goal"}, {"active", false}},
        {{"name", "Rack"}, {"tag", "Goal"}, {"children", {{{"name", "Low"}, {"tag", "Goal"}}, {{"name", "High"}, {"tag", "Goal"}}}}},
        {{"name", "Shelf"}, {"children", {{{"name", "Box"}, {"tag", "Goal"}, {"children", {{{"name", "Lid"}, {"tag", "Goal"}}}}}}}},
        {{"name", "Last"}, {"tag", "Goal"}},
    }));
    world.frames(1);
    auto& engine = world.engine();
    // The reference answer: visits the objects one by one and keeps the first that has the tag and
    // is active, using no lookup by tag.
    auto walked = [&](std::string_view tag) {
        eng::GameObject* first = nullptr;
        engine.forEachObject([&](eng::GameObject& o) {
            if (!first && o.compareTag(tag) && o.activeInHierarchy()) first = &o;
        });
        return first;
    };
    // Each change works on the tree the earlier ones left, so paths reflect previous moves and
    // entries cannot be reordered freely.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"as loaded", [] {}},
        {"the first found retagged", [&] { world.object("/Rack").setTag("Other"); }},
        {"a child moved to the end of the roots", [&] { world.object("/Rack/Low").setParent(nullptr); }},
        {"its sibling moved under a later root", [&] { world.object("/Rack/High").setParent(&world.object("/Last")); }},
        {"an object above one switched off", [&] { world.object("/Shelf").setActive(false); }},
        {"a root switched on", [&] { world.object("/Off").setActive(true); }},
        {"that root tagged otherwise", [&] { world.object("/Off").setTag("Untagged"); }},
        {"an object above one switched on again", [&] { world.object("/Shelf").setActive(true); }},
        {"one with a tagged child destroyed", [&] {
             engine.destroy(world.object("/Shelf/Box"));
             // Destruction waits for the end of a frame, so one has to pass before the lookups are
             // compared; the tagged child Lid goes along with Box.
             world.frames(1);
         }},
        {"many more under the first root", [&] {
             // Off was switched on earlier and is the first root, so these late additions must be
             // found before objects that had the tag from the start.
             for (int i = 0; i < 12; ++i) engine.createObject("Many" + std::to_string(i), &world.object("/Off")).setTag("Goal");
         }},
        {"the first of them switched off", [&] { world.object("/Off/Many0").setActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(engine.findWithTag("Goal"), walked("Goal"));
        // Objects also moved into these two tags, so the new tag must gain an object just as the
        // old one loses it.
        EXPECT_EQ(engine.findWithTag("Other"), walked("Other"));
        EXPECT_EQ(engine.findWithTag("Untagged"), walked("Untagged"));
    }
    // A fixed answer besides the comparison, in case both ways of searching were wrong alike: with
    // Many0 off, Many1 is the first.
    EXPECT_EQ(engine.findWithTag("Goal"), &world.object("/Off/Many1"));
}

TEST_F(LifecycleTest, EveryOverriddenStepIsReachedWhereverTheTypeDeclaresIt) {
    world.loadScene("Main", json::array({
        {{"name", "Inherited"}, {"components", {with("InheritsItsUpdate")}}},
        {{"name", "Private"}, {"components", {with("PrivateUpdate")}}},
    }));
    world.frames(3);
    EXPECT_EQ(world.component<InheritsItsUpdate>("/Inherited").updates, 3);
    EXPECT_EQ(world.component<PrivateUpdate>("/Private").updates, 3);
    // Added by its C++ type instead of the name in a scene, which is another way for the engine to
    // learn which steps it overrides.
    auto& added = world.object("/Private").addComponent<InheritsItsUpdate>();
    world.frames(2);
    EXPECT_EQ(added.updates, 2) << "added in code";
}

TEST_F(LifecycleTest, ComponentsSwitchedDuringAFrameStepOnlyWhenTheirTurnIsStillAhead) {
    // Frames 1 to 4; from frame 2 the flipper switches its target off, on, off.
    struct Case {
        // The expected counts are for four frames. Target after: updated in 1, off in 2, on in
        // time for 3, off in 4, which makes 2. Target before: updated in 1 and 2, still off at its
        // turn in 3, updated in 4, which makes 3.
        const char* layout;
        int updates;
    };
    for (const Case& c : {Case{"target after the flipper", 2}, Case{"target before the flipper", 3}}) {
        // Turned into a string first, since comparing the pointers would compare addresses and not
        // text.
        const bool after = std::string(c.layout) == "target after the flipper";
        json target = {{"name", "Target"}, {"components", {with("StepTally")}}};
        json flipper = {{"name", "Flipper"}, {"components", {{{"type", "Flipper"}, {"target", "/Target"}}}}};
        // The order of the roots decides whose update comes first; apart from it the two scenes
        // are the same.
        world.loadScene("Main", after ? json::array({flipper, target}) : json::array({target, flipper}));
        world.frames(4);
        EXPECT_EQ(world.component<StepTally>("/Target").updates, c.updates) << c.layout;
    }
}
