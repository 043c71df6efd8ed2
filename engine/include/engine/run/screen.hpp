#pragma once

#include <string>

#include "engine/ui/ui_layout.hpp"

namespace eng {

// The device screen as game code and scripts may ask for it. The window installs one as an
// engine service; headless runs have none.
class Screen {
public:
    virtual ~Screen() = default;
    virtual ScreenSpace space() const = 0;
    // Writes a PNG of the next drawn frame to `file`.
    virtual void requestScreenshot(const std::string& file) = 0;
};

} // namespace eng
