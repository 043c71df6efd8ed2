#pragma once

#include <string_view>

namespace eng {

// Whether `url` holds no space or control character, none of which belongs in an address and
// each of which could end it early or start an option for the program it is handed to.
bool isUnbrokenAddress(std::string_view url);

// Whether `url` is an address on the web: "http://" or "https://" (the scheme in any case)
// before a host, and unbroken.
bool isWebAddress(std::string_view url);

} // namespace eng
