#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace test {

// A file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readText(const std::filesystem::path& file);
// A file's bytes; an empty string when it cannot be opened.
std::string readTextOrEmpty(const std::filesystem::path& file);
// One argument for /bin/sh, single-quoted.
std::string shellQuoted(const std::string& arg);

} // namespace test
