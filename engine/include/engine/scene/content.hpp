#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.hpp"

namespace eng {

// A content file that cannot be used: names the file, the object path and the field.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, const std::string& message);
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }

private:
    std::string file_, objectPath_, field_;
};

// The content folder: the build list of scenes, scene and template files, and assets.
// Every path is relative to the folder and may not leave it.
struct TerrainData;

class Content {
public:
    static constexpr std::size_t kLargestJsonFile = 16 * 1024 * 1024;

    explicit Content(std::filesystem::path root); // reads the build list
    // Reads "build.json" again (when present): {"scenes": [{"name": ..., "file": ...}, ...]}.
    void readBuildList();

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    std::optional<int> sceneIndex(std::string_view name) const;
    const std::string& sceneFile(int index) const;

    // Throws ContentError naming the file when it is missing, outside the folder or not JSON.
    nlohmann::json readJson(std::string_view relativePath) const;
    // The bytes of a regular file of the folder, at most `largest`; throws ContentError.
    std::vector<std::uint8_t> readBytes(std::string_view relativePath, std::size_t largest) const;
    std::filesystem::path resolve(std::string_view relativePath) const; // throws ContentError
    bool exists(std::string_view relativePath) const;

    TemplateRef loadTemplate(std::string_view relativePath);
    AudioClipRef loadClip(std::string_view relativePath);
    SpriteRef loadSprite(std::string_view relativePath);
    // One terrain data per file for the life of the folder: repainting it lasts the whole run.
    std::shared_ptr<TerrainData> loadTerrainData(std::string_view relativePath);

    // Templates whose fields have been checked once by a dry build.
    bool isValidated(std::string_view templatePath) const { return validated_.contains(templatePath); }
    void markValidated(std::string_view templatePath) { validated_.emplace(templatePath); }

private:
    std::filesystem::path root_;
    std::vector<std::string> sceneNames_;
    std::vector<std::string> sceneFiles_;
    std::map<std::string, TemplateRef, std::less<>> templates_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    std::map<std::string, SpriteRef, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<TerrainData>, std::less<>> terrains_;
    std::set<std::string, std::less<>> validated_;
};

} // namespace eng
