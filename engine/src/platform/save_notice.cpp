/*
 * Keeps a one-line on-screen notice in step with the current problem text: a new text creates or
 * rewrites the line and logs a warning, an empty one destroys it, and an unchanged one returns
 * early through shown_.
 */
#include "engine/platform/save_notice.hpp"

#include "engine/engine.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

namespace {
constexpr int kOverEveryCanvas = 10000;
const std::string kPath = std::string("/") + SaveNotice::objectName;
} // namespace

void SaveNotice::show(Engine& engine, const std::string& problem) {
    if (problem == shown_) return;
    GameObject* root = engine.find(kPath);
    if (problem.empty()) {
        if (root) engine.destroy(*root);
        // Forgetting the text lets the same problem, if it comes back later, be shown and logged
        // again.
        shown_.clear();
        return;
    }
    if (!root) {
        root = &engine.createObject(objectName);
        root->addComponent<Canvas>().sortOrder = kOverEveryCanvas;
        engine.dontDestroyOnLoad(*root);
        GameObject& line = engine.createObject("Text", root);
        ScreenRect& place = line.addComponent<ScreenRect>();
        place.anchorMin = {0.f, 0.f};
        place.anchorMax = {1.f, 0.f};
        place.pivot = {0.5f, 0.f};
        place.position = {0.f, 6.f};
        place.size = {-40.f, 40.f};
        Text& text = line.addComponent<Text>();
        text.color = {1.f, 0.78f, 0.25f, 1.f};
        text.fontSize = 26.f;
    }
    // Looked up by path so that a line just created and one left from an earlier problem are
    // updated alike; if none is found, the warning is still logged.
    GameObject* line = engine.find(kPath + "/Text");
    if (Text* text = line ? line->getComponent<Text>() : nullptr) text->text = prefix + problem;
    engine.log().warning(prefix + problem);
    shown_ = problem;
}

} // namespace eng
