/*
 * Defines the banner's place on the screen and its form in scene files. Reading and writing share
 * one table of names, in which the index is the enum's number.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/field_codec.hpp"

// Where the designer wants the banner.
enum class BannerPosition { Bottom = 0, Top = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// Must keep the enum's order: entry 2 is "TopLeft", so the name and the number 2 read alike.
inline constexpr std::array<std::string_view, 7> kBannerPositionNames = {"Bottom",     "Top",         "TopLeft", "TopRight",
                                                                          "BottomLeft", "BottomRight", "Center"};

// Scene files name the value ("Bottom") or give its number (0).
template <> struct eng::FieldCodec<BannerPosition> {
    static void read(const nlohmann::json& j, BannerPosition& v, ReadContext&) {
        for (std::size_t i = 0; i < kBannerPositionNames.size(); ++i)
            if ((j.is_string() && j.get<std::string>() == kBannerPositionNames[i]) || (j.is_number_integer() && j.get<long long>() == static_cast<long long>(i))) {
                v = static_cast<BannerPosition>(i);
                return;
            }
        // Reached by unknown names, wrong case, numbers outside 0 to 6 and fractions such as 2.0;
        // v is left untouched.
        throwExpected("a banner position (Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center or 0 to 6)", j);
    }
    static nlohmann::json write(BannerPosition v) { return std::string(kBannerPositionNames.at(static_cast<std::size_t>(v))); }
};
