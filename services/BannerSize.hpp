/*
 * Defines the banner formats and converts them to and from scene files. One table of names serves
 * both directions, and an entry's index is its enum number.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/field_codec.hpp"

// Which banner format the designer wants.
enum class BannerSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2, IABBanner = 3, Leaderboard = 4, Adaptive = 5 };

// The order has to follow the enum: "Adaptive" is entry 5, so reading either gives
// BannerSize::Adaptive.
inline constexpr std::array<std::string_view, 6> kBannerSizeNames = {"Banner",    "SmartBanner", "MediumRectangle",
                                                                      "IABBanner", "Leaderboard", "Adaptive"};

// Scene files name the value ("Adaptive") or give its number (5).
template <> struct eng::FieldCodec<BannerSize> {
    static void read(const nlohmann::json& j, BannerSize& v, ReadContext&) {
        for (std::size_t i = 0; i < kBannerSizeNames.size(); ++i)
            if ((j.is_string() && j.get<std::string>() == kBannerSizeNames[i]) || (j.is_number_integer() && j.get<long long>() == static_cast<long long>(i))) {
                v = static_cast<BannerSize>(i);
                return;
            }
        // Nothing matched: a misspelt name, a number such as 6 or -1, or another JSON type. v
        // keeps its value.
        throwExpected("a banner size (Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard, Adaptive or 0 to 5)", j);
    }
    // at() throws std::out_of_range for a value without a name.
    static nlohmann::json write(BannerSize v) { return std::string(kBannerSizeNames.at(static_cast<std::size_t>(v))); }
};
