#pragma once

#include <string>
#include <vector>

namespace eng {

// What the game asks of the device it runs on: to quit, and to open web pages.
class Application {
public:
    // The frame loop ends after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Only http and https addresses are handed on; anything else is refused (returns false).
    // A windowed run gives them to the desktop's browser; a headless run only records them.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }

private:
    bool quitRequested_ = false;
    std::vector<std::string> opened_;
};

} // namespace eng
