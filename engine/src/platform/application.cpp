#include "engine/platform/application.hpp"

#include "engine/base/web_address.hpp"

namespace eng {

namespace {
bool isOpenable(const std::string& url, const std::string& storeScheme) {
    return isWebAddress(url) || (!storeScheme.empty() && url.starts_with(storeScheme + ":") && isUnbrokenAddress(url));
}
} // namespace

bool Application::openURL(const std::string& url) {
    if (!isOpenable(url, storeScheme_)) return false;
    opened_.push_back(url);
    if (opener_) opener_(url);
    return true;
}

} // namespace eng
