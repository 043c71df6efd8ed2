#pragma once

#include <string_view>

#include <imgui.h>

namespace eng::render {

// One line of text centred on a point, with a soft shadow so it reads on any background.
inline void centredText(ImDrawList& list, ImFont* font, float size, ImVec2 centre, ImU32 colour, std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.f, begin, end);
    const ImVec2 at{centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f};
    const float offset = size / 16.f > 1.f ? size / 16.f : 1.f;
    const unsigned alpha = (colour >> IM_COL32_A_SHIFT) & 0xFFu;
    list.AddText(font, size, {at.x + offset, at.y + offset}, IM_COL32(0, 0, 0, 120 * alpha / 255), begin, end);
    list.AddText(font, size, at, colour, begin, end);
}

} // namespace eng::render
