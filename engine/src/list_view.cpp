/*
 * Builds a vertical list by cloning a row template for each entry and remembering the clones in
 * rows_. The number of live rows decides the next row's name and offset, and clear destroys them
 * all and returns the scroll to 0.
 */
#include "engine/list_view.hpp"

#include <algorithm>

#include "engine/content.hpp"
#include "engine/engine.hpp"
#include "engine/screen_rect.hpp"
#include "engine/ui.hpp"

namespace eng {

GameObject* ListView::addEntry(Entry entry) {
    if (!require(rowTemplate, "rowTemplate")) return nullptr;
    GameObject& parent = content ? *content : gameObject();
    // Rows destroyed elsewhere leave empty references, which must go before rows_.size() is used
    // as the new index.
    std::erase_if(rows_, [](const ObjectRef& row) { return !row; });
    GameObject* row = nullptr;
    try {
        row = &engine().instantiate(*rowTemplate, parent.transform().position(), parent.transform().rotation(), &parent);
    } catch (const ContentError& e) {
        log().error(std::string("ListView on ") + gameObject().path() + ": row not made: " + e.what());
        return nullptr;
    }
    row->setName(row->name() + std::to_string(rows_.size())); // rows keep apart by path
    // With a rowHeight of 40 and two rows present, the third gets an offset of 80: local y becomes
    // -80, while a ScreenRect's y grows by 80 from the template's own value.
    const float offset = rowHeight * static_cast<float>(rows_.size());
    row->transform().setLocalPosition(Vec3(0.f, -offset, 0.f));
    // On screen each row sits one row height below the one before, from the list's top.
    if (auto* rect = row->getComponent<ScreenRect>()) rect->position.y += offset;
    row->transform().setLocalScale(Vec3(1.f));
    if (auto* icon = row->getComponentInChildren<Image>(true)) icon->sprite = std::move(entry.sprite);
    if (auto* label = row->getComponentInChildren<Text>(true)) label->text = std::move(entry.name);
    if (auto* button = row->getComponentInChildren<Button>(true); button && entry.action) button->addListener(std::move(entry.action));
    rows_.emplace_back(row);
    return row;
}

void ListView::clear() {
    for (const ObjectRef& row : rows_)
        if (row) engine().destroy(*row);
    rows_.clear();
    scrollPosition = 0.f;
}

void ListView::setScrollPosition(float position) { scrollPosition = std::clamp(position, 0.f, 1.f); }

} // namespace eng
