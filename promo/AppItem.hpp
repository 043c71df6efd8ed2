#pragma once

#include <string>

// One promoted app of a descriptor.
struct AppItem {
    std::string AppTitle; // shown on the list page
    std::string IconUrl;  // PNG or JPEG
    std::string Id;       // store identifier (package id)
};
