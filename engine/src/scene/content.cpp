/*
 * Reads files from one content folder and turns them into a scene list, JSON, templates and shared
 * assets. Paths go through resolve, which refuses those leading outside the folder; readBytes then
 * checks and loads the file, and readJson parses it. The build list is read on construction and
 * gives scenes their index. Templates, clips, sprites and terrains are kept in maps under the path
 * as given, so a later request for the same path gets the same object. Refused paths, unreadable
 * files and bad JSON surface as ContentError, which names the file.
 */
#include "engine/scene/content.hpp"
#include "engine/looks/terrain.hpp"

#include <algorithm>
#include <fstream>

namespace eng {

namespace {
std::string describe(const std::string& file, const std::string& objectPath, const std::string& field,
                     const std::string& message) {
    // Empty parts are left out: file a.json, no object, field size and message bad give "a.json:
    // field 'size': bad".
    std::string text = file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + message;
}
} // namespace

// The base class is initialised first, so describe reads the strings before the members move them
// away.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, const std::string& message)
    : std::runtime_error(describe(file, objectPath, field, message)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)) {}

Content::Content(std::filesystem::path root) : root_(std::move(root)) { readBuildList(); }

void Content::readBuildList() {
    sceneNames_.clear();
    sceneFiles_.clear();
    // Without a build.json the content simply has no scenes; the lists were cleared above, so no
    // old entries remain.
    if (!exists("build.json")) return;
    const auto build = readJson("build.json");
    const auto scenes = build.find("scenes");
    if (scenes == build.end() || !scenes->is_array())
        throw ContentError("build.json", "", "scenes", "expected an array of {\"name\", \"file\"}");
    for (const auto& entry : *scenes) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("file") || !entry["name"].is_string() ||
            !entry["file"].is_string())
            throw ContentError("build.json", "", "scenes", "each scene needs a \"name\" and a \"file\"");
        // Both lists grow together, so one index serves a scene's name and its file.
        sceneNames_.push_back(entry["name"].get<std::string>());
        sceneFiles_.push_back(entry["file"].get<std::string>());
    }
}

std::optional<int> Content::sceneIndex(std::string_view name) const {
    // With duplicate names the first entry wins.
    for (std::size_t i = 0; i < sceneNames_.size(); ++i)
        if (sceneNames_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// at throws std::out_of_range for an index past the end. A negative index becomes a huge size_t in
// the cast and is refused the same way.
const std::string& Content::sceneFile(int index) const { return sceneFiles_.at(static_cast<std::size_t>(index)); }

std::filesystem::path Content::resolve(std::string_view relativePath) const {
    const std::filesystem::path relative(relativePath);
    // A ".." is refused wherever it stands, even in a/../b.json, which would stay inside the
    // folder.
    bool escapes = relative.empty() || relative.is_absolute() || relative.has_root_name();
    for (const auto& part : relative)
        if (part == "..") escapes = true;
    if (escapes)
        throw ContentError(std::string(relativePath), "", "", "not a path inside the content folder");
    // Links are followed before the check, so that one inside the folder cannot lead out of it.
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist, so a missing file passes
    // here and is left to the caller to notice.
    const std::filesystem::path real = std::filesystem::weakly_canonical(root_ / relative, ec);
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root_, ec);
    // Compares whole path parts, not characters: with the root /data/game, the path
    // /data/game2/a.json differs at game2, although its text begins with the root's.
    const auto [rootEnd, realEnd] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (ec || rootEnd != realRoot.end())
        throw ContentError(std::string(relativePath), "", "", "leads outside the content folder");
    return real;
}

bool Content::exists(std::string_view relativePath) const {
    try {
        // A path that resolve refuses counts as missing, so callers can ask about it without
        // handling a ContentError.
        return std::filesystem::is_regular_file(resolve(relativePath));
    } catch (const ContentError&) {
        return false;
    }
}

std::vector<std::uint8_t> Content::readBytes(std::string_view relativePath, std::size_t largest) const {
    const std::string file(relativePath);
    const std::filesystem::path path = resolve(relativePath);
    // Only regular files: a pipe or a device would block or never end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw ContentError(file, "", "", "cannot open file in " + root_.string());
    if (!std::filesystem::is_regular_file(status)) throw ContentError(file, "", "", "not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so an oversized file costs no memory. If file_size
    // failed, size holds no real length; ec is tested first and the failure is reported below.
    if (!ec && size > largest)
        throw ContentError(file, "", "", "larger than " + std::to_string(largest / (1024 * 1024)) + " MB");
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) throw ContentError(file, "", "", "cannot open file in " + root_.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file may have shrunk since its size was taken, so the buffer is cut to the bytes really
    // read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

nlohmann::json Content::readJson(std::string_view relativePath) const {
    const std::vector<std::uint8_t> text = readBytes(relativePath, kLargestJsonFile);
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Parser errors are rethrown as ContentError, so callers handle one type and learn which
        // file was at fault.
        throw ContentError(std::string(relativePath), "", "", std::string("not valid JSON: ") + e.what());
    }
}

TemplateRef Content::loadTemplate(std::string_view relativePath) {
    if (auto it = templates_.find(relativePath); it != templates_.end()) return it->second;
    auto stored = std::make_shared<Template>(Template{std::string(relativePath), readJson(relativePath)});
    // Reached only after reading and parsing succeeded, so a bad file is not remembered and is
    // tried again on the next request.
    templates_.emplace(std::string(relativePath), stored);
    return stored;
}

namespace {
// An asset file of the folder, made once and shared by every field that names it.
template <class Asset, class Cache>
std::shared_ptr<const Asset> cachedAsset(const Content& content, Cache& cache, std::string_view path, const char* missing) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // Existence is checked and the path filled in, but the file's bytes are not read here, so
    // damaged content does not show at this point.
    if (!content.exists(path)) throw ContentError(std::string(path), "", "", missing);
    auto asset = std::make_shared<Asset>();
    asset->path = std::string(path);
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

std::shared_ptr<TerrainData> Content::loadTerrainData(std::string_view relativePath) {
    // The data is shared and not const: a change made through one reference is seen by the others
    // that loaded the same path.
    if (auto it = terrains_.find(relativePath); it != terrains_.end()) return it->second;
    auto data = readTerrainData(*this, relativePath);
    terrains_.emplace(std::string(relativePath), data);
    return data;
}

// Drops the folders and the last extension: sounds/coin.wav gives coin, and theme.a.ogg gives
// theme.a.
std::string AudioClip::name() const { return std::filesystem::path(path).stem().string(); }

} // namespace eng
