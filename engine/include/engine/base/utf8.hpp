#pragma once

#include <string>
#include <string_view>

namespace eng {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF).
bool isValidUtf8(std::string_view text);

// `text` with each byte sequence that is not well-formed UTF-8 replaced by U+FFFD, one per
// maximal ill-formed part, as Unicode recommends.
std::string withReplacementCharacters(std::string_view text);

} // namespace eng
