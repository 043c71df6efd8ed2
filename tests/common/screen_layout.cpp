/*
 * Checks an interface layout for things a player could not read or press, and projects world
 * points onto the screen. layoutFaults lays out the interface, picks the elements that count, and
 * compares each one's drawn box with the banner and with the elements after it in the list. Text
 * boxes are shrunk to an estimate of their ink and slider boxes grown by their handle, so that the
 * comparison follows what is seen. Screen y grows downwards throughout.
 */
#include "common/screen_layout.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace test {

namespace {

// Strict comparisons: boxes that only share an edge do not overlap.
bool overlaps(const eng::ScreenBox& a, const eng::ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool related(const eng::GameObject& a, const eng::GameObject& b) { return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a); }

} // namespace

std::string pathOf(const eng::GameObject& object) {
    std::string path;
    // Climbs from the object to its root, putting each name in front.
    for (const eng::GameObject* o = &object; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

eng::ScreenBox bottomBanner(const eng::ScreenSpace& screen) {
    const eng::Vec2 size{320.f, 50.f};
    // On a 1280x720 screen the banner spans x 480 to 800 and y 670 to 720.
    const eng::Vec2 at{(screen.size.x - size.x) * 0.5f, screen.size.y - size.y};
    return {at, at + size};
}

bool readOrPressed(const eng::UiElement& e) { return e.button || e.slider || (e.text && !e.text->text.empty()); }

namespace {

eng::ScreenBox inkOf(const eng::UiElement& e) {
    const eng::Text& text = *e.text;
    const float size = std::max(text.fontSize * e.scale, 4.f);
    const float boxWidth = e.box.size().x;
    float width = 0.f;
    int lines = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = std::min(text.text.find('\n', from), text.text.size());
        int glyphs = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
        // skipped.
        for (std::size_t i = from; i < end; ++i) glyphs += (static_cast<unsigned char>(text.text[i]) & 0xC0) != 0x80;
        const float line = glyphs * 0.7f * size;
        // At size 20, ten characters take 140; in a box 100 wide that makes 1 + 1 = 2 lines. An
        // empty line still counts as one.
        lines += 1 + static_cast<int>(line / std::max(boxWidth, 1.f)); // a line too long wraps
        width = std::max(width, std::min(line, boxWidth));
        if (end >= text.text.size()) break;
        from = end + 1;
    }
    const float height = lines * size;
    eng::ScreenBox ink;
    // Centred even when the lines are taller than the box, so the ink can reach out above and
    // below it.
    ink.min.y = e.box.min.y + (e.box.size().y - height) * 0.5f;
    ink.max.y = ink.min.y + height;
    ink.min.x = e.box.min.x;
    if (text.alignment == "center") ink.min.x += (boxWidth - width) * 0.5f;
    else if (text.alignment == "right") ink.min.x += boxWidth - width;
    ink.max.x = ink.min.x + width;
    return ink;
}

} // namespace

eng::ScreenBox drawnBox(const eng::UiElement& e) {
    // A button or slider that also has text keeps its whole box, since all of it can be pressed.
    if (e.text && !e.button && !e.slider && !e.text->text.empty()) return inkOf(e);
    if (!e.slider) return e.box;
    // The handle is a disc of three quarters of the track's width, centred on the track's line,
    // at any point of it.
    const eng::Vec2 size = e.box.size();
    // A horizontal track of 200x20 gives a radius of 15: the box grows by 15 at each end, and by 5
    // above and below.
    const float radius = std::min(size.x, size.y) * 0.75f;
    const eng::Vec2 centre = (e.box.min + e.box.max) * 0.5f;
    eng::ScreenBox box = e.box;
    if (e.slider->vertical) {
        box.min = {std::min(box.min.x, centre.x - radius), box.min.y - radius};
        box.max = {std::max(box.max.x, centre.x + radius), box.max.y + radius};
    } else {
        box.min = {box.min.x - radius, std::min(box.min.y, centre.y - radius)};
        box.max = {box.max.x + radius, std::max(box.max.y, centre.y + radius)};
    }
    return box;
}

std::vector<eng::Vec2> layoutSizes() { return {{1280.f, 720.f}, {800.f, 450.f}, {720.f, 720.f}}; }

std::vector<std::string> layoutFaults(eng::Engine& engine, const eng::ScreenSpace& screen, LayoutRule rule) {
    const auto elements = eng::layOutInterface(engine, screen);
    const eng::ScreenBox banner = bottomBanner(screen);
    // Under a modal screen only what is inside it counts; the rest lies behind on purpose.
    const eng::GameObject* modal = nullptr;
    // With several modal screens the last in the list wins.
    for (const eng::UiElement& e : elements)
        if (e.object->getComponent<eng::Modal>()) modal = e.object;
    const auto counts = [&](const eng::UiElement& e) {
        return readOrPressed(e) && (!modal || e.object == modal || e.object->isDescendantOf(*modal));
    };
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const eng::UiElement& e = elements[i];
        if (!counts(e)) continue;
        const std::string path = pathOf(*e.object);
        const eng::ScreenBox drawn = drawnBox(e);
        if (overlaps(drawn, banner)) faults.push_back(path + " lies under the banner");
        const eng::Vec2 centre = (e.box.min + e.box.max) * 0.5f;
        // Starting after i visits each pair once, with `over` as the later of the two.
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const eng::UiElement& over = elements[j];
            // A button and its own label overlap by design, so ancestors and descendants are not
            // compared.
            if (related(*over.object, *e.object)) continue;
            // Plain text is not a panel: it covers nothing, though it can still touch other text.
            const bool panel = over.image || over.button || over.slider;
            if (rule == LayoutRule::CentreFree) {
                // The clip test leaves out a panel whose part over the centre is cut away and so
                // not drawn.
                if (panel && !over.object->isDescendantOf(*e.object) && over.box.contains(centre) && over.clip.contains(centre))
                    faults.push_back(path + " lies under " + pathOf(*over.object));
                continue;
            }
            // Two things to read or press are compared by their drawn boxes. Any other panel, such
            // as a picture, counts with its plain box.
            if (counts(over) && overlaps(drawn, drawnBox(over))) faults.push_back(path + " touches " + pathOf(*over.object));
            else if (panel && overlaps(drawn, over.box)) faults.push_back(path + " lies under " + pathOf(*over.object));
        }
    }
    return faults;
}

std::optional<eng::Vec2> projectOnScreen(const eng::Camera& camera, eng::Vec3 world, eng::Vec2 size) {
    const auto& at = camera.gameObject().transform();
    const eng::Vec3 position = at.position();
    const glm::mat4 view = glm::lookAtLH(position, position + at.rotation() * eng::kForward, at.rotation() * eng::kUp);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), size.x / size.y, camera.nearClipPlane, camera.farClipPlane);
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.f);
    // In this left-handed projection w is the distance ahead of the camera. At 0 or less the
    // division below would fail or mirror the point.
    if (clip.w <= 0.f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Normalised y points up and screen y down, hence the minus: (0, 0) lands at (640, 360) on
    // 1280x720. Points outside the view are still returned, with coordinates beyond the screen.
    return eng::Vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
}

} // namespace test
