#pragma once

#include <filesystem>
#include <string>

namespace test {

// The whole of `file` as it is on the disk; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

// `arg` as one word of a POSIX shell command line, whatever it holds.
std::string shellQuoted(const std::string& arg);

} // namespace test
