/*
 * Looks up facts about career levels in the content folder's scene JSON, with no engine running.
 * Each call parses the scene afresh; the component search recurses through children and template
 * files.
 */
#include "common/career_levels.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace test {

namespace {

const std::filesystem::path kContent = SKYSHIFT_CONTENT_DIR;

// A missing or malformed file makes parse throw, so it can't pass for a 0 answer.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

bool holds(const nlohmann::json& object, const std::string& type) {
    // A template decides alone: the object's own components and children are not searched.
    if (object.contains("template")) return holds(readJson(kContent / object["template"].get<std::string>()), type);
    for (const auto& c : object.value("components", nlohmann::json::array()))
        if (c["type"] == type) return true;
    for (const auto& child : object.value("children", nlohmann::json::array()))
        if (holds(child, type)) return true;
    return false;
}

} // namespace

// A match under children[0] returns 1, which leaves 0 free to mean no match.
int careerLevelWith(const std::string& componentType) {
    const nlohmann::json scene = readJson(kContent / "scenes" / "For AI Testing.json");
    for (const auto& root : scene["objects"])
        if (root["name"] == "Levels")
            for (std::size_t i = 0; i < root["children"].size(); ++i)
                if (holds(root["children"][i], componentType)) return static_cast<int>(i) + 1;
    return 0;
}

// Level 3 reads element 3, while level 10 wraps to element 0.
int careerTimeLimit(int level) {
    const nlohmann::json scene = readJson(kContent / "scenes" / "For AI Testing.json");
    for (const auto& root : scene["objects"])
        for (const auto& c : root.value("components", nlohmann::json::array()))
            if (c["type"] == "TimeController") return c["timeToCompleteLevels"].at(static_cast<std::size_t>(level % 10)).get<int>();
    return 0;
}

} // namespace test
