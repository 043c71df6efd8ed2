#include "engine/application.hpp"

namespace eng {

namespace {
bool isWebAddress(const std::string& url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false; // no spaces or control characters inside an address
    return scheme;
}
} // namespace

bool Application::openURL(const std::string& url) {
    if (!isWebAddress(url)) return false;
    opened_.push_back(url);
    if (opener_) opener_(url);
    return true;
}

} // namespace eng
