/*
 * Reads files byte for byte and quotes arguments for a shell.
 */
#include "common/file_text.hpp"

#include <fstream>
#include <iterator>

namespace test {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each quote closes, escapes and reopens the word: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace test
