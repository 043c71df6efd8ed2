/*
 * Judges by form alone whether a string is an http or https address: the scheme in either letter
 * case, something other than "/" right after it, and no space or control character anywhere.
 */
#include "engine/base/web_address.hpp"

#include <cctype>

namespace eng {

namespace {
// `prefix` has to be lower case, because only `text` is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool isUnbrokenAddress(std::string_view url) {
    // As unsigned char, bytes from 0x80 up do not turn negative and fall under the space test.
    for (const unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool isWebAddress(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme)) {
            const std::string_view rest = url.substr(scheme.size());
            return !rest.empty() && rest.front() != '/' && isUnbrokenAddress(url);
        }
    return false;
}

} // namespace eng
