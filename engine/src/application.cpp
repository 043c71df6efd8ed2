/*
 * Lets through web addresses and those of the configured store scheme, records them in opened_ and
 * passes them to the opener; a refused address leaves no trace.
 */
#include "engine/application.hpp"

namespace eng {

namespace {
bool isOpenable(const std::string& url, const std::string& storeScheme) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://") ||
                        (!storeScheme.empty() && url.starts_with(storeScheme + ":"));
    // Unsigned, so UTF-8 bytes above 0x7f are not taken for negative values and refused.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false; // no spaces or control characters inside an address
    return scheme;
}
} // namespace

bool Application::openURL(const std::string& url) {
    if (!isOpenable(url, storeScheme_)) return false;
    opened_.push_back(url);
    // The opener is optional: without one the address is recorded and still counts as opened.
    if (opener_) opener_(url);
    return true;
}

} // namespace eng
