#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// What the game asks of the device it runs on: to quit, and to open web pages.
class Application {
public:
    // The frame loop ends after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Only http and https addresses (and those of the store scheme, when set) without spaces
    // or control characters are handed on; anything else is refused (returns false). Each is
    // recorded and given to the opener.
    bool openURL(const std::string& url);
    void allowStoreScheme(std::string scheme) { storeScheme_ = std::move(scheme); } // e.g. "market"
    const std::vector<std::string>& openedURLs() const { return opened_; }
    // What opens an address on this device (a windowed run: the desktop's browser); none: only recorded.
    void setOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

private:
    std::function<void(const std::string&)> opener_;
    bool quitRequested_ = false;
    std::string storeScheme_;
    std::vector<std::string> opened_;
};

} // namespace eng
