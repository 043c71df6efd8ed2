#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Files directly in the app's persistent data folder, addressed by plain file names (no
// folders, no ".."). Writes replace a file atomically: the new content goes to a temporary
// file beside it, is flushed to disk and renamed over the old one, so a crash or a full
// disk leaves either the old file or the new one, never a torn one.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root); // an empty root: every operation fails

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path fullPath(std::string_view name) const;

    bool exists(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

    // Each returns an empty text on success, else what went wrong (the old file stays).
    std::string writeText(std::string_view name, std::string_view text) const;
    std::string writeBytes(std::string_view name, std::span<const std::uint8_t> bytes) const;
    // Removing a file that is not there is not an error.
    std::string remove(std::string_view name) const;

private:
    std::string write(std::string_view name, const void* data, std::size_t size) const;
    bool isPlainName(std::string_view name) const;
    std::filesystem::path root_;
};

} // namespace eng
