#pragma once

namespace eng {

class Engine;

// The device's screen as the game sees it: size and safe area in pixels, and the scale from
// density-independent units to pixels. The window sets it; headless runs keep the defaults.
struct DeviceScreen {
    int widthPx = 1280;
    int heightPx = 720;
    int safeAreaWidthPx = 1280; // 0 when the device reports no safe area
    float scale = 1.f;          // pixels per density-independent unit

    // The engine's screen, installed with the defaults on first use.
    static DeviceScreen& of(Engine& engine);
};

} // namespace eng
