#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Apps read from one descriptor at most; the rest of a longer list is left out.
inline constexpr int kMostPromotedApps = 1000;

// A descriptor text parsed into only what is read from it: "Version", and the first
// kMostPromotedApps entries of the app list `listKey`, each with its three texts. Everything else
// is dropped while it is parsed, so a long list costs no more memory than a short one.
struct ReadDescriptor {
    nlohmann::json root; // discarded when the text does not parse or is no JSON object
    int appsLeftOut = 0; // entries of the list beyond kMostPromotedApps
};
ReadDescriptor readDescriptorText(const std::string& text, const std::string& listKey);
