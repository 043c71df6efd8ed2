#pragma once

#include <string>

namespace eng {

class Engine;

// A line across the top of the screen, over every scene, for as long as the player's progress
// cannot be saved: "Progress can't be saved: " and the reason. It is a UI text of its own
// object, "/SaveNotice/Text", which survives scene loads and leaves once saving works again.
class SaveNotice {
public:
    static constexpr const char* prefix = "Progress can't be saved: ";
    static constexpr const char* objectName = "SaveNotice";

    // Called at the end of every frame; costs a comparison unless the reason changed.
    void show(Engine& engine, const std::string& problem);

private:
    std::string shown_;
};

} // namespace eng
