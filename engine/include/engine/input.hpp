#pragma once

#include <set>
#include <string>
#include <string_view>

namespace eng {

// Named player inputs ("throttle", "left", ...), held while pressed. The window's keyboard,
// on-screen controls and headless input scripts all press and release them.
class Input {
public:
    void press(std::string_view name) { held_.emplace(name); }
    void release(std::string_view name) { held_.erase(std::string(name)); }
    bool isHeld(std::string_view name) const { return held_.find(name) != held_.end(); }
    void releaseAll() { held_.clear(); }

private:
    std::set<std::string, std::less<>> held_;
};

} // namespace eng
