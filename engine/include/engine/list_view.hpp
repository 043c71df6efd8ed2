#pragma once

#include <functional>
#include <string>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace eng {

// A scrolling list of rows, each made from `rowTemplate` under `content` (the list's own
// object when unset), named after the template with its index, each `rowHeight` below the one
// before (a row's ScreenRect is moved down by that much). A row shows the entry's picture on
// its first Image, its name on its first Text and calls the entry's action from its first Button.
class ListView : public Component {
public:
    struct Entry {
        SpriteRef sprite;
        std::string name;
        std::function<void()> action;
    };

    TemplateRef rowTemplate;
    ObjectRef content;
    float rowHeight = 120.f;      // UI units between the tops of two rows
    float scrollPosition = 0.f;   // 0 the top, 1 the bottom

    // Returns the new row, or nullptr when the row template is not set (logged once).
    GameObject* addEntry(Entry entry);
    void clear();
    int count() const { return static_cast<int>(rows_.size()); }
    GameObject* row(int index) const { return index >= 0 && index < count() ? rows_[index].get() : nullptr; }
    void setScrollPosition(float position); // kept within 0..1

private:
    std::vector<ObjectRef> rows_;
};

} // namespace eng
