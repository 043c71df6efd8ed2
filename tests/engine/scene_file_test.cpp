// Scene files as data: references of each kind, template instances, the errors of broken
// files (which leave the loaded scene alone) and null references met at run time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "common/headless_world.hpp"

using nlohmann::json;

namespace {

// A record the loader fills through describe. A file may leave keys out, as the "tunings" list
// below does: its first entry gives just a gain and its second just a label.
struct Tuning {
    float gain = 0.f;
    std::string label;
    static void describe(eng::RecordFields<Tuning>& r) {
        r.field("gain", &Tuning::gain);
        r.field("label", &Tuning::label);
    }
};

int awakened = 0; // components of the kind below that were created in the world

// Carries one field of each kind that the reference test reads from a scene file, so a single
// component exercises plain values, references, lists, records and curves together.
class Holder : public eng::Component {
public:
    std::string text;
    int count = 0;
    float speed = 0.f;
    eng::Vec3 offset{0.f};
    eng::ObjectRef target;
    eng::ComponentRef<Holder> peer;
    eng::AudioClipRef sound;
    eng::SpriteRef picture;
    eng::TemplateRef prefab;
    std::vector<eng::ObjectRef> targets;
    Tuning tuning;
    std::vector<Tuning> tunings;
    eng::Curve curve;
    // Counts creations across the whole process, which lets a test tell a component that came to
    // life from one that was merely read from a file.
    void awake() override { ++awakened; }
};

// Opens its door every frame, once the scene gives it one.
class Gate : public eng::Component {
public:
    eng::ObjectRef door;
    int opened = 0;
    // With a null door, require logs the error and returns false, so the count stays put. With a
    // door, the count rises by one per update, which the tests use as proof that the scene is
    // still running.
    void update() override {
        if (!require(door, "door")) return;
        ++opened;
    }
};

// Must run before a scene naming these types is loaded. The strings are the keys used in scene
// files, and they come back in errors joined to the type, as in "Holder.count".
void registerTypes(eng::Engine& engine) {
    engine.types()
        .add<Holder>("Holder")
        .field("text", &Holder::text)
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("offset", &Holder::offset)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .field("sound", &Holder::sound)
        .field("picture", &Holder::picture)
        .field("prefab", &Holder::prefab)
        .field("targets", &Holder::targets)
        .field("tuning", &Holder::tuning)
        .field("tunings", &Holder::tunings)
        .field("curve", &Holder::curve);
    engine.types().add<Gate>("Gate").field("door", &Gate::door);
}

// Takes the fields by value, so the type can be added to the copy without touching the caller's
// json.
json holder(json fields) {
    fields["type"] = "Holder";
    return fields;
}

// A crate with a lid; the crate's holder points at its own lid.
const json kCrate = {{"name", "Crate"},
                     {"position", {0, 5, 0}},
                     {"components", {holder({{"target", "/Crate/Lid"}, {"count", 7}})}},
                     {"children", {{{"name", "Lid"}, {"position", {0, 1, 0}}}}}};

// Gives each test its own world with the types registered and a crate template, a sound and a
// picture in the content folder, so scene files can name them straight away.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        // The counter is a global that outlives a test's world, so it has to start from zero for
        // each test.
        awakened = 0;
        registerTypes(world.engine());
        world.writeContent("templates/Crate.json", kCrate.dump());
        world.writeContent("audio/beep.wav", "RIFF");
        world.writeContent("ui/knob.png", "PNG");
    }
    test::HeadlessWorld world;
};

} // namespace

TEST_F(SceneFileTest, ReferencesOfEveryKindResolve) {
    // The hub comes first: references may name objects further down the file.
    world.loadScene("Main", json::array({
        {{"name", "Hub"},
         {"components", {holder({{"text", "hello"}, {"count", 3}, {"speed", 2.5}, {"offset", {1, 2, 3}},
                                 {"target", "/Box/Lid"}, {"peer", "/Other"}, {"sound", "audio/beep.wav"},
                                 {"picture", "ui/knob.png"}, {"prefab", "templates/Crate.json"},
                                 {"targets", {"/Box", "/Box/Lid", nullptr}},
                                 {"tuning", {{"gain", 0.5}, {"label", "soft"}}},
                                 {"tunings", {{{"gain", 1}}, {{"label", "loud"}}}},
                                 {"curve", {{2, 10}, {0, 0}}}})}}},
        {{"name", "Box"}, {"children", {{{"name", "Lid"}}}}},
        {{"name", "Other"}, {"components", {holder({{"target", nullptr}})}}},
    }));
    // The objects are looked up after a frame has run, when the requested scene is in place.
    world.frames(1);
    const auto& hub = world.component<Holder>("/Hub");
    EXPECT_EQ(hub.text, "hello");
    EXPECT_EQ(hub.count, 3);
    EXPECT_FLOAT_EQ(hub.speed, 2.5f);
    EXPECT_EQ(hub.offset, eng::Vec3(1, 2, 3));
    EXPECT_EQ(hub.target.get(), &world.object("/Box/Lid"));
    EXPECT_EQ(hub.peer.get(), &world.component<Holder>("/Other"));
    ASSERT_TRUE(hub.sound);
    EXPECT_EQ(hub.sound->path, "audio/beep.wav");
    EXPECT_EQ(hub.sound->name(), "beep");
    ASSERT_TRUE(hub.picture);
    EXPECT_EQ(hub.picture->path, "ui/knob.png");
    ASSERT_TRUE(hub.prefab);
    EXPECT_EQ(hub.prefab->path, "templates/Crate.json");
    // A null inside a list keeps its slot as an empty reference: three entries go in and three
    // come out, so the positions of the others do not shift.
    ASSERT_EQ(hub.targets.size(), 3u);
    EXPECT_EQ(hub.targets[0].get(), &world.object("/Box"));
    EXPECT_EQ(hub.targets[1].get(), &world.object("/Box/Lid"));
    EXPECT_FALSE(hub.targets[2]);
    EXPECT_FLOAT_EQ(hub.tuning.gain, 0.5f);
    EXPECT_EQ(hub.tuning.label, "soft");
    ASSERT_EQ(hub.tunings.size(), 2u);
    EXPECT_FLOAT_EQ(hub.tunings[0].gain, 1.f);
    EXPECT_EQ(hub.tunings[1].label, "loud");
    // The file gives the keys out of order, (2, 10) before (0, 0). At 1, halfway between them, the
    // value is 5; at 9, past the last key, it holds at 10.
    EXPECT_FLOAT_EQ(hub.curve.evaluate(1.f), 5.f);
    EXPECT_FLOAT_EQ(hub.curve.evaluate(9.f), 10.f);
    EXPECT_FALSE(world.component<Holder>("/Other").target);

    // The same content file is one asset however often it is named.
    EXPECT_EQ(hub.prefab, world.engine().content().loadTemplate("templates/Crate.json"));
    // Instantiating from code follows the same rule as a scene file: the template's "/Crate/Lid"
    // is resolved to the lid of the new copy, its first child.
    auto& spawned = world.engine().instantiate(*hub.prefab, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
    EXPECT_EQ(spawned.getComponent<Holder>()->target.get(), spawned.child(0));
}

// The template's root name gives way to the instance's, yet "/Crate/Lid" inside the template must
// still reach the lid below the renamed root. Three crates in one scene show that references do
// not leak from one copy to another.
TEST_F(SceneFileTest, TemplateInstancesTakeTheirNameAndPlacementAndPointIntoThemselves) {
    world.loadScene("Main", json::array({
        {{"name", "Left"}, {"template", "templates/Crate.json"}, {"position", {-3, 0, 0}}},
        {{"name", "Right"}, {"template", "templates/Crate.json"}, {"tag", "Spare"}, {"active", false}},
        {{"name", "Shelf"}, {"position", {0, 2, 0}}, {"children", {{{"name", "Top"}, {"template", "templates/Crate.json"}}}}},
        {{"name", "Hub"}, {"components", {holder({{"targets", {"/Left", "/Right/Lid", "/Shelf/Top/Lid"}}, {"peer", "/Left"}})}}},
    }));
    world.frames(1);
    for (const char* path : {"/Left", "/Right", "/Shelf/Top"}) {
        SCOPED_TRACE(path);
        auto& crate = world.object(path);
        EXPECT_EQ(crate.templatePath(), "templates/Crate.json");
        ASSERT_EQ(crate.childCount(), 1u);
        EXPECT_EQ(crate.getComponent<Holder>()->target.get(), crate.child(0)) << "its own lid, not another crate's";
        EXPECT_EQ(crate.getComponent<Holder>()->count, 7);
    }
    // An instance's position replaces that of the template's root instead of being added to it:
    // the crate's own (0, 5, 0) is gone and (-3, 0, 0) stands alone.
    EXPECT_EQ(world.object("/Left").transform().position(), eng::Vec3(-3, 0, 0));
    EXPECT_EQ(world.object("/Right").transform().position(), eng::Vec3(0, 5, 0)) << "the template's own placement";
    // Positions add up through the parents: the shelf at 2, the crate's own 5 and the lid's 1 make
    // 8.
    EXPECT_EQ(world.object("/Shelf/Top/Lid").transform().position(), eng::Vec3(0, 8, 0));
    EXPECT_EQ(world.object("/Right").tag(), "Spare");
    EXPECT_FALSE(world.object("/Right").activeSelf());
    // Four holders are in the scene: one on each of the three crates and one on the hub. The crate
    // named Right is inactive, so its awake has not run and three are counted.
    EXPECT_EQ(awakened, 3) << "the inactive crate is not created yet";

    // Scene references can reach into template instances by the instance's name, including an
    // inactive one: "/Right/Lid" resolves although nothing on that crate has been created.
    const auto& hub = world.component<Holder>("/Hub");
    ASSERT_EQ(hub.targets.size(), 3u);
    EXPECT_EQ(hub.targets[0].get(), &world.object("/Left"));
    EXPECT_EQ(hub.targets[1].get(), &world.object("/Right/Lid"));
    EXPECT_EQ(hub.targets[2].get(), &world.object("/Shelf/Top/Lid"));
    EXPECT_EQ(hub.peer.get(), world.object("/Left").getComponent<Holder>());
}

TEST_F(SceneFileTest, BrokenSceneFileIsRefusedNamingWhereAndTheLoadedSceneStays) {
    struct Case {
        const char* what;
        std::string text; // the whole scene file
        std::string file, objectPath, field;
    };
    const std::string broken = "scenes/Broken.json";
    auto scene = [](json objects) { return json{{"name", "Broken"}, {"objects", std::move(objects)}}.dump(); };
    // The components as a list of their own: a braced single json would be copied, not listed, by clang.
    auto one = [&](std::initializer_list<json> list) {
        json components = json::array();
        for (const json& component : list) components.push_back(component);
        return scene(json::array({{{"name", "Box"}, {"components", std::move(components)}}}));
    };
    const std::vector<Case> cases = {
        {"not JSON", R"({"name": "Broken", "objects": [)", broken, "", ""},
        {"unknown scene key", R"({"name": "Broken", "objects": [], "gravity": 9.8})", broken, "", "gravity"},
        {"step length that is not a number", R"({"name": "Broken", "objects": [], "fixedTimestep": "fast"})", broken, "", "fixedTimestep"},
        {"step length too short to ever catch up", R"({"name": "Broken", "objects": [], "fixedTimestep": 1e-12})", broken, "", "fixedTimestep"},
        {"step length of an hour", R"({"name": "Broken", "objects": [], "fixedTimestep": 3600})", broken, "", "fixedTimestep"},
        {"number beyond double range", R"({"name": "Broken", "objects": [{"name": "Box", "position": [1e400, 0, 0]}]})", broken, "", ""},
        {"object without a name", scene(json::array({{{"position", {0, 0, 0}}}})), broken, "/?", "name"},
        {"unknown object key", scene(json::array({{{"name", "Box"}, {"colour", "red"}}})), broken, "/Box", "colour"},
        {"active that is not true or false", scene(json::array({{{"name", "Box"}, {"active", "yes"}}})), broken, "/Box", "active"},
        {"position with two numbers", scene(json::array({{{"name", "Box"}, {"position", {1, 2}}}})), broken, "/Box", "position"},
        {"unknown component type", one({{{"type", "Nope"}}}), broken, "/Box", "Nope"},
        {"unknown field, deep down",
         scene(json::array({{{"name", "Box"}, {"children", {{{"name", "Lid"}, {"components", {holder({{"bogus", 1}})}}}}}}})),
         broken, "/Box/Lid", "Holder.bogus"},
        {"enabled that is not true or false", one({holder({{"enabled", "no"}})}), broken, "/Box", "Holder.enabled"},
        {"text for a whole number", one({holder({{"count", "three"}})}), broken, "/Box", "Holder.count"},
        {"fraction for a whole number", one({holder({{"count", 2.5}})}), broken, "/Box", "Holder.count"},
        {"whole number beyond an int, written as a fraction", one({holder({{"count", 1e10}})}), broken, "/Box", "Holder.count"},
        {"whole number below an int", one({holder({{"count", -2147483649LL}})}), broken, "/Box", "Holder.count"},
        {"number beyond a float", one({holder({{"speed", 1e300}})}), broken, "/Box", "Holder.speed"},
        {"number for a text", one({holder({{"text", 4}})}), broken, "/Box", "Holder.text"},
        {"vector with two numbers", one({holder({{"offset", {1, 2}}})}), broken, "/Box", "Holder.offset"},
        {"object reference naming nothing", one({holder({{"target", "/Nowhere"}})}), broken, "/Box", "Holder.target"},
        {"object reference without the leading slash", one({holder({{"target", "Box"}})}), broken, "/Box", "Holder.target"},
        {"component reference to an object without one",
         scene(json::array({{{"name", "Box"}, {"components", {holder({{"peer", "/Plain"}})}}}, {{"name", "Plain"}}})),
         broken, "/Box", "Holder.peer"},
        {"array element naming nothing", one({holder({{"targets", {"/Box", "/Ghost"}}})}), broken, "/Box", "Holder.targets"},
        {"missing sound file", one({holder({{"sound", "audio/missing.wav"}})}), broken, "/Box", "Holder.sound"},
        {"picture outside the content folder", one({holder({{"picture", "../knob.png"}})}), broken, "/Box", "Holder.picture"},
        {"missing template for a field", one({holder({{"prefab", "templates/None.json"}})}), broken, "/Box", "Holder.prefab"},
        {"broken template for a field", one({holder({{"prefab", "templates/BadField.json"}})}),
         "templates/BadField.json", "/Bad/Inner", "Holder.count"},
        {"record with an unknown field", one({holder({{"tuning", {{"gain", 1}, {"volume", 2}}}})}), broken, "/Box", "Holder.tuning"},
        {"curve key with one number", one({holder({{"curve", {{0, 1}, {2}}}})}), broken, "/Box", "Holder.curve"},
        {"missing template for an instance", scene(json::array({{{"name", "Inst"}, {"template", "templates/None.json"}}})),
         broken, "/Inst", "template"},
        {"template instance with its own components",
         scene(json::array({{{"name", "Inst"}, {"template", "templates/Crate.json"}, {"components", json::array()}}})),
         broken, "/Inst", "components"},
        {"template instance with a bad placement",
         scene(json::array({{{"name", "Inst"}, {"template", "templates/Crate.json"}, {"rotation", "sideways"}}})),
         broken, "/Inst", "rotation"},
        {"template with a broken field", scene(json::array({{{"name", "Inst"}, {"template", "templates/BadField.json"}}})),
         "templates/BadField.json", "/Bad/Inner", "Holder.count"},
        {"template that includes itself", scene(json::array({{{"name", "Inst"}, {"template", "templates/Loop.json"}}})),
         "templates/Loop.json", "/Loop/Again", "template"},
        {"template that is not JSON", scene(json::array({{{"name", "Inst"}, {"template", "templates/Garbled.json"}}})),
         broken, "/Inst", "template"},
        {"template linked to a file outside the folder", scene(json::array({{{"name", "Inst"}, {"template", "templates/Out.json"}}})),
         broken, "/Inst", "template"},
        {"template that is a pipe", scene(json::array({{{"name", "Inst"}, {"template", "templates/Pipe.json"}}})),
         broken, "/Inst", "template"},
        {"template linked to an endless device", scene(json::array({{{"name", "Inst"}, {"template", "templates/Zero.json"}}})),
         broken, "/Inst", "template"},
    };
    // Links and special files that would lead out of the folder or never end.
    const test::TempDir outside;
    outside.write("Crate.json", kCrate.dump());
    std::filesystem::create_symlink(outside.path() / "Crate.json", world.contentDir() / "templates/Out.json");
    std::filesystem::create_symlink("/dev/zero", world.contentDir() / "templates/Zero.json");
    ASSERT_EQ(mkfifo((world.contentDir() / "templates/Pipe.json").c_str(), 0600), 0);
    // One world for every case: a refused file must leave it exactly as it was.
    world.writeContent("templates/BadField.json",
                   json{{"name", "Bad"}, {"children", {{{"name", "Inner"}, {"components", {holder({{"count", "many"}})}}}}}}.dump());
    world.writeContent("templates/Loop.json",
                   json{{"name", "Loop"}, {"children", {{{"name", "Again"}, {"template", "templates/Loop.json"}}}}}.dump());
    world.writeContent("templates/Garbled.json", "{\"name\": ");
    world.loadScene("Good", json::array({{{"name", "Keep"}, {"components", {holder({{"count", 1}}), {{"type", "Gate"}, {"door", "/Keep"}}}}}}));
    world.frames(1);
    world.addScene("Broken", json::array());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        awakened = 0;
        world.writeContent(broken, c.text);
        world.engine().loadScene("Broken");
        std::optional<eng::ContentError> error;
        try {
            world.frames(1);
        } catch (const eng::ContentError& e) {
            error = e;
        }
        if (!error) {
            ADD_FAILURE() << "the scene loaded";
            continue;
        }
        EXPECT_EQ(error->file(), c.file) << error->what();
        EXPECT_EQ(error->objectPath(), c.objectPath) << error->what();
        EXPECT_EQ(error->field(), c.field) << error->what();

        EXPECT_EQ(awakened, 0) << "nothing of the broken scene came to life";
        EXPECT_EQ(world.engine().activeSceneName(), "Good");
        ASSERT_EQ(world.engine().roots().size(), 1u);
        const int opened = world.component<Gate>("/Keep").opened;
        world.frames(2);
        EXPECT_EQ(world.component<Gate>("/Keep").opened, opened + 2) << "the loaded scene goes on";
    }
}

// Files small enough to pass any size check that would still take the loader down: nesting
// that overflows the stack, templates that multiply each other into millions of objects.
TEST_F(SceneFileTest, SceneBeyondTheLoaderLimitsIsRefusedNamingTheLimit) {
    // The text is put together as a string, so the test itself does not have to build or print a
    // json value 20,000 levels deep. Each opening piece is matched by one closing piece, and the
    // last one closes the scene, which leaves valid JSON whose single fault is its depth.
    std::string deep = R"({"name": "Broken", "objects": [)";
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    deep += "]}";
    // Nine files, each ten instances of the next: 10^8 objects from a few kilobytes.
    for (int level = 1; level <= 9; ++level) {
        // The ninth file gets no children, because the loop condition fails at once there, and
        // this ends the chain. Each level multiplies the count by ten, so the ninth alone stands
        // for 10^8 objects. The nesting is only about nine deep, well inside the depth limits,
        // which leaves the object count as the limit that is hit.
        json children = json::array();
        for (int i = 0; level < 9 && i < 10; ++i)
            children.push_back({{"name", "B" + std::to_string(i)}, {"template", "templates/Bomb" + std::to_string(level + 1) + ".json"}});
        world.writeContent("templates/Bomb" + std::to_string(level) + ".json",
                           json{{"name", "Bomb"}, {"children", children}}.dump());
    }
    // A scene with a single instance is enough to set off the whole expansion.
    const std::string bomb = json{{"name", "Broken"}, {"objects", {{{"name", "Inst"}, {"template", "templates/Bomb1.json"}}}}}.dump();
    // Templates each instancing the next, 40 files long.
    for (int level = 1; level <= 40; ++level)
        world.writeContent("templates/Chain" + std::to_string(level) + ".json",
                           json{{"name", "Link"},
                                {"children", level < 40 ? json{{{"name", "Next"}, {"template", "templates/Chain" + std::to_string(level + 1) + ".json"}}}
                                                        : json::array()}}
                               .dump());
    // Each link adds one object, so about 40 objects nest about 40 deep. That is under both the
    // 200 levels and the 100,000 objects, so the limit of 32 on templates including each other is
    // what refuses it.
    const std::string chain = json{{"name", "Broken"}, {"objects", {{{"name", "Inst"}, {"template", "templates/Chain1.json"}}}}}.dump();
    // The message is a fragment of the error text, so the wording around it may change, but the
    // limit and its number may not.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"objects nested 20,000 deep", deep, "nested more than 200 deep"},
        {"templates multiplying into 10^8 objects", bomb, "more than 100000 objects"},
        {"templates including each other 40 deep", chain, "include each other more than 32 deep"},
    };

    world.loadScene("Good", json::array({{{"name", "Keep"}, {"components", {{{"type", "Gate"}, {"door", "/Keep"}}}}}}));
    world.frames(1);
    world.addScene("Broken", json::array());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.writeContent("scenes/Broken.json", c.text);
        world.engine().loadScene("Broken");
        // The failure line is reached only when the frame returns normally; the expected path
        // leaves through the catch.
        try {
            world.frames(1);
            ADD_FAILURE() << "the scene loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Checked after each case, since the same world goes on to the next one and has to enter
        // it with the good scene still loaded.
        EXPECT_EQ(world.engine().activeSceneName(), "Good");
        EXPECT_EQ(world.engine().roots().size(), 1u);
    }
}

// One gate has a null door and the other uses its own object. Over 30 frames the first must log a
// single error although its update meets the null each time, and the second must count all 30, so
// one component's missing reference does not hold up another.
TEST_F(SceneFileTest, NullReferenceIsLoggedOnceNamingComponentFieldAndObjectAndTheStepStops) {
    world.loadScene("Main", json::array({
        {{"name", "Yard"}, {"children", {{{"name", "Gate"}, {"components", {{{"type", "Gate"}, {"door", nullptr}}}}}}}},
        {{"name", "Side"}, {"components", {{{"type", "Gate"}, {"door", "/Side"}}}}},
    }));
    world.frames(30);
    EXPECT_EQ(world.component<Gate>("/Yard/Gate").opened, 0);
    EXPECT_EQ(world.component<Gate>("/Side").opened, 30);
    std::vector<std::string> errors;
    // Other log levels are passed over; exactly one error may remain after 30 frames.
    for (const auto& line : world.log().lines())
        if (line.level == eng::LogLevel::Error) errors.push_back(line.message);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Gate"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("door"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/Yard/Gate"), std::string::npos) << errors[0];
}
