/*
 * Reads whole files into strings and quotes arguments for shell commands.
 */
#include "common/text_files.hpp"

#include <fstream>
#include <sstream>

namespace test {

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text; // whole buffers at a time: snapshots run to megabytes
    // An empty file gives an empty string, not nullopt.
    text << in.rdbuf();
    return std::move(text).str();
}

std::string readTextOrEmpty(const std::filesystem::path& file) { return readText(file).value_or(std::string()); }

std::string shellQuoted(const std::string& arg) {
    std::string out = "'";
    // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace test
