#pragma once

#include <vector>

#include "promo/AppItem.hpp"

// A parsed promotion descriptor: the apps of this platform's list, in order.
struct CrossPromoDescriptor {
    int AppsCount = 0; // elements of the app list
    int Version = 0;   // a download replaces the cache only with a higher one
    std::vector<AppItem> Items;
};

// The list page's name for the same record.
using MoreAppsDescriptor = CrossPromoDescriptor;
