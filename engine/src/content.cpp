/*
 * Gives access to the files below one content root: the scene list of build.json, JSON documents,
 * and cached templates, sounds and pictures. File access goes through resolve, which refuses paths
 * that could leave the root. Bad content is reported as ContentError, carrying file, object path
 * and field. Nothing here empties the asset caches, so a template changed on disk after its first
 * load is not read again.
 */
#include "engine/content.hpp"

#include <fstream>
#include <sstream>

namespace eng {

namespace {
// Empty parts are left out: "a.json", "Root/Door", "size" and "bad" give "a.json: object
// 'Root/Door': field 'size': bad".
std::string describe(const std::string& file, const std::string& objectPath, const std::string& field,
                     const std::string& message) {
    std::string text = file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + message;
}
} // namespace

// The base class is initialised first, so the message is built before the strings are moved into
// the members.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, const std::string& message)
    : std::runtime_error(describe(file, objectPath, field, message)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)) {}

Content::Content(std::filesystem::path root) : root_(std::move(root)) { readBuildList(); }

// A missing build.json means an empty scene list, but a malformed one throws, also out of the
// constructor. The two vectors run in parallel: a scene's build index is its position in both.
void Content::readBuildList() {
    sceneNames_.clear();
    sceneFiles_.clear();
    if (!exists("build.json")) return;
    const auto build = readJson("build.json");
    const auto scenes = build.find("scenes");
    if (scenes == build.end() || !scenes->is_array())
        throw ContentError("build.json", "", "scenes", "expected an array of {\"name\", \"file\"}");
    for (const auto& entry : *scenes) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("file") || !entry["name"].is_string() ||
            !entry["file"].is_string())
            throw ContentError("build.json", "", "scenes", "each scene needs a \"name\" and a \"file\"");
        sceneNames_.push_back(entry["name"].get<std::string>());
        sceneFiles_.push_back(entry["file"].get<std::string>());
    }
}

// The match is exact, and the first of two scenes with the same name wins.
std::optional<int> Content::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sceneNames_.size(); ++i)
        if (sceneNames_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// A negative index turns into a huge unsigned one, so at() throws std::out_of_range for it just as
// for one past the end.
const std::string& Content::sceneFile(int index) const { return sceneFiles_.at(static_cast<std::size_t>(index)); }

std::filesystem::path Content::resolve(std::string_view relativePath) const {
    const std::filesystem::path relative(relativePath);
    // Joining an absolute path would replace the root instead of extending it. The root name test
    // also catches Windows paths such as "C:x", which are not absolute.
    bool escapes = relative.empty() || relative.is_absolute() || relative.has_root_name();
    for (const auto& part : relative)
        if (part == "..") escapes = true;
    if (escapes)
        throw ContentError(std::string(relativePath), "", "", "not a path inside the content folder");
    return root_ / relative;
}

bool Content::exists(std::string_view relativePath) const {
    try {
        return std::filesystem::is_regular_file(resolve(relativePath));
    } catch (const ContentError&) {
        // A refused path counts as a missing file here, not as an error.
        return false;
    }
}

nlohmann::json Content::readJson(std::string_view relativePath) const {
    const std::string file(relativePath);
    std::ifstream in(resolve(relativePath), std::ios::binary);
    if (!in) throw ContentError(file, "", "", "cannot open file in " + root_.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
}

TemplateRef Content::loadTemplate(std::string_view relativePath) {
    if (auto it = templates_.find(relativePath); it != templates_.end()) return it->second;
    // readJson throws before anything is stored, so a failed template is tried again on the next
    // call.
    auto stored = std::make_shared<Template>(Template{std::string(relativePath), readJson(relativePath)});
    templates_.emplace(std::string(relativePath), stored);
    return stored;
}

namespace {
// An asset file of the folder, made once and shared by every field that names it.
template <class Asset, class Cache>
std::shared_ptr<const Asset> cachedAsset(const Content& content, Cache& cache, std::string_view path, const char* missing) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!content.exists(path)) throw ContentError(std::string(path), "", "", missing);
    // The asset is given its path only; the sound or picture data is not read here.
    auto asset = std::make_shared<Asset>(Asset{std::string(path)});
    cache.emplace(std::string(path), asset);
    return asset;
}
} // namespace

AudioClipRef Content::loadClip(std::string_view relativePath) {
    return cachedAsset<AudioClip>(*this, clips_, relativePath, "no such sound file");
}

SpriteRef Content::loadSprite(std::string_view relativePath) {
    return cachedAsset<Sprite>(*this, sprites_, relativePath, "no such picture file");
}

// Only the last extension goes: "sounds/door.open.ogg" gives "door.open".
std::string AudioClip::name() const { return std::filesystem::path(path).stem().string(); }

} // namespace eng
