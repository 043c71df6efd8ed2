#pragma once

struct ImDrawList;
struct ImFont;

namespace eng {
class Engine;
struct ScreenSpace;
} // namespace eng

namespace eng::render {

// The test network's ads over the interface: every visible banner at its place and size, and
// a shown interstitial or video as a test card over everything, with its close button or, while
// a video plays, its countdown and progress.
void drawAds(ImDrawList& list, ImFont* font, Engine& engine, const ScreenSpace& screen);

} // namespace eng::render
