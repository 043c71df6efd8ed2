/*
 * Fills a list with copies of a row template and scrolls them. Each row remembers the y its
 * ScreenRect had when made, and placeRows works out every position afresh from that, the row's
 * index and the scroll offset, so repeated scrolling adds up no error. scrollPosition is the
 * share, 0 to 1, of the height that does not fit.
 */
#include "engine/ui/list_view.hpp"

#include <algorithm>

#include "engine/scene/content.hpp"
#include "engine/engine.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/ui.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

GameObject* ListView::addEntry(Entry entry) {
    if (!require(rowTemplate, "rowTemplate")) return nullptr;
    GameObject& parent = viewport();
    // Rows destroyed elsewhere go first, since the count below gives the new row its place.
    std::erase_if(rows_, [](const Row& row) { return !row.object; });
    GameObject* row = nullptr;
    try {
        row = &engine().instantiate(*rowTemplate, parent.transform().position(), parent.transform().rotation(), &parent);
    } catch (const ContentError& e) {
        log().error(std::string("ListView on ") + gameObject().path() + ": row not made: " + e.what());
        return nullptr;
    }
    row->setName(row->name() + std::to_string(rows_.size())); // rows keep apart by path
    // Stacks rows downwards by transform; placeRows afterwards moves only those with a ScreenRect.
    row->transform().setLocalPosition(Vec3(0.f, -rowHeight * static_cast<float>(rows_.size()), 0.f));
    row->transform().setLocalScale(Vec3(1.f));
    if (auto* icon = row->getComponentInChildren<Image>(true)) icon->sprite = std::move(entry.sprite);
    if (auto* label = row->getComponentInChildren<Text>(true)) label->text = std::move(entry.name);
    if (auto* button = row->getComponentInChildren<Button>(true); button && entry.action) button->addListener(std::move(entry.action));
    const auto* rect = row->getComponent<ScreenRect>();
    // The y must be read before placeRows overwrites it.
    rows_.push_back({ObjectRef(row), rect ? rect->position.y : 0.f});
    placeRows();
    return row;
}

void ListView::clear() {
    for (const Row& row : rows_)
        if (row.object) engine().destroy(*row.object);
    rows_.clear();
    scrollPosition = 0.f;
}

void ListView::setScrollPosition(float position) {
    scrollPosition = std::clamp(position, 0.f, 1.f);
    placeRows();
}

void ListView::scrollBy(float units) {
    const float range = overflow();
    // Turns units into a share: 50 units with 200 overflowing add 0.25. The check also avoids
    // dividing by zero.
    if (range > 0.f) setScrollPosition(scrollPosition + units / range);
}

GameObject& ListView::viewport() { return content ? *content : gameObject(); }

float ListView::overflow() {
    // The viewport's height is that of a fixed-height ScreenRect; without one nothing scrolls.
    const auto* rect = viewport().getComponent<ScreenRect>();
    // With differing anchors the height stretches with the parent, so size.y alone is not the
    // height.
    if (!rect || rect->anchorMin.y != rect->anchorMax.y) return 0.f;
    // Ten rows of 40 in a viewport of 300 overflow by 100.
    return std::max(0.f, rowHeight * static_cast<float>(rows_.size()) - rect->size.y);
}

void ListView::placeRows() {
    // Half scrolled with 100 overflowing, the offset is 50, so the row at index 3, with height 40
    // and base 0, lands at 70.
    const float offset = scrollPosition * overflow();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (GameObject* row = rows_[i].object.get())
            if (auto* rect = row->getComponent<ScreenRect>()) rect->position.y = rows_[i].baseY + rowHeight * static_cast<float>(i) - offset;
}

void ListView::reflect(TypeRegistry& types) {
    types.add<ListView>("ListView")
        .field("rowTemplate", &ListView::rowTemplate)
        .field("content", &ListView::content)
        .field("rowHeight", &ListView::rowHeight)
        .field("scrollPosition", &ListView::scrollPosition)
        .op("setScrollPosition", &ListView::setScrollPosition)
        .op("scrollBy", &ListView::scrollBy);
}

} // namespace eng
