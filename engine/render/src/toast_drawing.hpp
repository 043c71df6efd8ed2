#pragma once

struct ImDrawList;
struct ImFont;

namespace eng {
class Engine;
struct ScreenSpace;
} // namespace eng

namespace eng::render {

// The toasts showing now, in dark rounded boxes low in the middle of the screen, the newest
// lowest; they lie over everything else, also over a full-screen ad.
void drawToasts(ImDrawList& list, ImFont* font, Engine& engine, const ScreenSpace& screen);

} // namespace eng::render
