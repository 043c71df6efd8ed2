#include "engine/base/utf8.hpp"

#include <gtest/gtest.h>

TEST(Utf8, IllFormedPartsBecomeOneReplacementCharacterEach) {
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const struct {
        std::string text;
        std::string repaired;
    } cases[] = {
        {"Caf\xC3\xA9 \xF0\x9F\x9A\x80", "Caf\xC3\xA9 \xF0\x9F\x9A\x80"},
        {"\xFF", r},
        {"a\xC3", "a" + r},                    // cut short at the end
        {"\xE2\x82z", r + "z"},                // cut short before another character
        {"\xC0\xAF", r + r},                   // overlong
        {"\xE0\x80\x80", r + r + r},           // overlong
        {"\xED\xA0\x80", r + r + r},           // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},   // above U+10FFFF
        {"\xF0\x9F\x9A", r},                   // one part, cut short
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::withReplacementCharacters(c.text), c.repaired) << c.text;
        EXPECT_EQ(eng::isValidUtf8(c.text), c.text == c.repaired) << c.text;
    }
}
