// glTF binaries read for drawing: the committed vehicle and rider models as the game draws
// them, and files that are not what they claim to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "model_data.hpp"

namespace {

const std::filesystem::path kModels = std::filesystem::path(SKYSHIFT_CONTENT_DIR) / "models";

struct Bounds {
    glm::vec3 low{1e9f}, high{-1e9f};
};

Bounds boundsOf(const eng::render::ModelData& m) {
    Bounds b;
    for (const auto& part : m.parts)
        for (const auto& v : part.mesh.vertices) {
            b.low = glm::min(b.low, v.position);
            b.high = glm::max(b.high, v.position);
        }
    return b;
}

const eng::render::ModelMaterial* material(const eng::render::ModelData& m, const std::string& name) {
    for (const auto& x : m.materials)
        if (x.name == name) return &x;
    return nullptr;
}

} // namespace

TEST(ModelDataTest, AVehicleModelHasItsWheelsWhereTheHandlingHasThem) {
    const auto body = eng::render::readModel(kModels / "vehicle_trail.glb", "Body");
    // The body node's origin is the vehicle's body point, 0.6 m up; the wheels (radius 0.33 m,
    // axles at z +-0.75 m and 0.52 m up) reach the ground and the ends of the wheelbase.
    const Bounds b = boundsOf(body);
    EXPECT_NEAR(b.low.y, 0.52f - 0.33f - 0.6f, 0.02f);
    EXPECT_NEAR(b.low.z, -0.75f - 0.33f, 0.12f);
    EXPECT_NEAR(b.high.z, 0.75f + 0.33f, 0.12f);
    EXPECT_LT(b.high.x, 0.7f) << "a body narrower than its bars and mirrors";
    for (const auto& part : body.parts) {
        EXPECT_EQ(part.mesh.indices.size() % 3, 0u);
        for (auto i : part.mesh.indices) ASSERT_LT(i, part.mesh.vertices.size());
    }

    // Materials: painted, chrome that is metal, lights that glow, tyres with their picture.
    const auto* chrome = material(body, "Chrome");
    const auto* lamp = material(body, "Lamp");
    const auto* tyre = material(body, "Tyre");
    ASSERT_TRUE(chrome && lamp && tyre);
    EXPECT_GT(chrome->metallic, 0.9f);
    EXPECT_LT(chrome->roughness, 0.3f);
    EXPECT_GT(lamp->emission.r, 0.5f);
    ASSERT_GE(tyre->baseColorImage, 0);
    const auto& tread = body.images.at(tyre->baseColorImage);
    EXPECT_EQ(tread.rgba.size(), static_cast<std::size_t>(tread.width) * tread.height * 4);
    EXPECT_TRUE(material(body, "Paint") && material(body, "Paint")->tinted);
    EXPECT_FALSE(chrome->tinted);
}

TEST(ModelDataTest, TheWholeModelKeepsEachNodeInPlaceAndLeftStaysLeft) {
    const auto whole = eng::render::readModel(kModels / "vehicle_sport.glb");
    const auto left = eng::render::readModel(kModels / "vehicle_sport.glb", "WingLeft");
    const auto right = eng::render::readModel(kModels / "vehicle_sport.glb", "WingRight");
    // A node read alone sits at its own origin, the hinge: the left wing reaches out to -x.
    const Bounds l = boundsOf(left), r = boundsOf(right);
    EXPECT_LT(l.low.x, -1.5f);
    EXPECT_LT(l.high.x, 0.2f);
    EXPECT_GT(r.high.x, 1.5f);
    EXPECT_GT(r.low.x, -0.2f);
    // In the whole model the wings hang from hinges 0.6 m out and 1 m up.
    const Bounds w = boundsOf(whole);
    EXPECT_NEAR(w.low.x, l.low.x - 0.6f, 0.01f);
    EXPECT_NEAR(w.high.x, r.high.x + 0.6f, 0.01f);
    EXPECT_NEAR(w.low.y, 0.52f - 0.33f, 0.02f);
}

TEST(ModelDataTest, TheRidersPartsTurnAboutTheirJoints) {
    const std::map<std::string, float> reach = {{"ArmLeft", 0.65f}, {"ArmRight", 0.65f}, {"LegLeft", 0.7f}, {"LegRight", 0.7f},
                                                {"Head", 0.4f}, {"Torso", 0.9f}};
    for (const auto& [node, most] : reach) {
        SCOPED_TRACE(node);
        const auto part = eng::render::readModel(kModels / "rider.glb", node);
        EXPECT_GT(part.radius(), 0.1f);
        EXPECT_LT(part.radius(), most) << "the part lies around its joint";
        EXPECT_TRUE(material(part, "PaintSuit") || material(part, "PaintHelmet"));
    }
    const Bounds left = boundsOf(eng::render::readModel(kModels / "rider.glb", "ArmLeft"));
    EXPECT_LT(left.low.x, -0.1f) << "the left arm reaches out to the left";
    EXPECT_GT(left.high.z, 0.3f) << "and forward to the bars";
}

TEST(ModelDataTest, FilesThatAreNoModelAreRefusedNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("model_data_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(kModels / "rider.glb", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::string bytes;
        const char* node;
        const char* says;
    };
    const Case cases[] = {
        {"empty.glb", "", "", "empty.glb"},
        {"text.glb", "this is no model", "", "text.glb"},
        {"cut.glb", good.substr(0, good.size() / 2), "", "cut.glb"},
        {"rider.glb", good, "Tail", "no node named 'Tail'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        try {
            eng::render::readModel(dir / c.name, c.node);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(eng::render::readModel(dir / "missing.glb"), std::runtime_error);
    std::filesystem::remove_all(dir);
}
