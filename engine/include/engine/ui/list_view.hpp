#pragma once

#include <functional>
#include <string>

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

// A scrolling list of rows, each made from `rowTemplate` under `content` (the list's own
// object when unset), named after the template with its index, each `rowHeight` below the one
// before (a row's ScreenRect is moved down by that much). A row shows the entry's picture on
// its first Image, its name on its first Text and calls the entry's action from its first Button.
// Rows that do not fit the content's fixed-height ScreenRect scroll: `scrollPosition` 0 shows
// the first rows, 1 the last (give the content a RectMask to cut off the rest).
class ListView : public Component {
public:
    static void reflect(TypeRegistry& types);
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
    GameObject* row(int index) const { return index >= 0 && index < count() ? rows_[index].object.get() : nullptr; }
    void setScrollPosition(float position); // kept within 0..1
    void scrollBy(float units);             // layout units, positive towards the last rows
    GameObject& viewport();                 // the object the rows are made under

private:
    struct Row {
        ObjectRef object;
        float baseY = 0.f; // the row template's own vertical position
    };
    float overflow(); // layout units of rows below the viewport when scrolled to the top
    void placeRows();

    std::vector<Row> rows_;
};

} // namespace eng
