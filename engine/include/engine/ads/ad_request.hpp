#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng::ads {

// What an ad load asks the network for; an empty request asks for any ad.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

} // namespace eng::ads
