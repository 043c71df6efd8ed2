// A list view's rows on screen: one row height apart from the list's top, in the order added,
// and back at the top after a clear.
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/ui/list_view.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_pointer.hpp"

using nlohmann::json;

namespace {

std::vector<eng::ScreenBox> rowBoxes(eng::Engine& engine) {
    std::vector<eng::ScreenBox> boxes;
    for (const auto& e : eng::layOutInterface(engine, eng::ScreenSpace{}))
        if (e.text && e.object->name() == "Name") boxes.push_back(e.box);
    return boxes;
}

// A 600 x 480 list in the middle of a 1280 x 720 canvas (its top at 120), rows 120 apart.
void loadList(test::HeadlessWorld& world, bool masked) {
    json components = {{{"type", "ScreenRect"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"pivot", {0.5, 0.5}},
                        {"position", {0, 0}}, {"size", {600, 480}}},
                       {{"type", "ListView"}, {"rowTemplate", "templates/Row.json"}, {"rowHeight", 120}}};
    if (masked) components.push_back({{"type", "RectMask"}});
    world.loadScene("List", json::array({{{"name", "Canvas"},
                                          {"components", {{{"type", "Canvas"}}}},
                                          {"children", {{{"name", "List"}, {"components", components}}}}}}));
}

// The masked list with rows that are buttons, as the more-apps page has them.
eng::ListView& loadListOfButtonRows(test::HeadlessWorld& world) {
    world.writeContent("templates/Row.json", R"({"name": "Row", "components": [
        {"type": "ScreenRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "position": [0, 4], "size": [0, 100]},
        {"type": "Button"}], "children": [{"name": "Name", "components": [{"type": "Text"}]}]})");
    loadList(world, true);
    world.frames(1);
    return world.component<eng::ListView>("/Canvas/List");
}

} // namespace

TEST(ListViewTest, RowsStackFromTheTopOfTheListOneRowHeightApart) {
    test::HeadlessWorld world;
    world.writeContent("templates/Row.json", R"({"name": "Row", "components": [
        {"type": "ScreenRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "position": [0, 4], "size": [0, 100]}],
        "children": [{"name": "Name", "components": [{"type": "Text"}]}]})");
    loadList(world, false);
    world.frames(1);
    auto& list = world.component<eng::ListView>("/Canvas/List");
    for (const char* name : {"one", "two", "three"}) list.addEntry({nullptr, name, nullptr});
    world.frames(1);

    const auto boxes = rowBoxes(world.engine());
    ASSERT_EQ(boxes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(boxes[i].min.y, 120.f + 4.f + 120.f * i) << "row " << i; // the list's top is at 120
        EXPECT_FLOAT_EQ(boxes[i].size().y, 100.f) << "row " << i;
        EXPECT_FLOAT_EQ(boxes[i].min.x, 340.f) << "as wide as the list";
        EXPECT_FLOAT_EQ(boxes[i].max.x, 940.f);
    }

    list.clear();
    world.frames(1);
    list.addEntry({nullptr, "again", nullptr});
    world.frames(1);
    const auto after = rowBoxes(world.engine());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FLOAT_EQ(after[0].min.y, 124.f) << "a cleared list starts at its top again";
}

TEST(ListViewTest, RowsBeyondTheViewportScrollIntoItAndTheMaskCutsOffTheRest) {
    test::HeadlessWorld world;
    auto& list = loadListOfButtonRows(world);
    for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) list.addEntry({nullptr, name, nullptr});
    world.frames(1);
    auto visibleNames = [&] {
        std::vector<std::string> names;
        for (const auto& e : eng::layOutInterface(world.engine(), eng::ScreenSpace{}))
            if (e.text) names.push_back(e.text->text);
        return names;
    };
    // 480 high: rows 0 to 3 show (row 3 ends at 584, inside the list's bottom at 600).
    EXPECT_EQ(visibleNames(), (std::vector<std::string>{"r0", "r1", "r2", "r3"}));

    eng::UiPointer pointer(world.engine());
    EXPECT_FALSE(pointer.scroll({100, 300}, 120, eng::ScreenSpace{})) << "beside the list";
    EXPECT_TRUE(pointer.scroll({640, 300}, 120, eng::ScreenSpace{}));
    EXPECT_FLOAT_EQ(list.scrollPosition, 0.5f) << "120 of the 240 units that do not fit";
    EXPECT_EQ(visibleNames(), (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
    list.scrollBy(1000);
    EXPECT_FLOAT_EQ(list.scrollPosition, 1.f);
    EXPECT_EQ(visibleNames(), (std::vector<std::string>{"r2", "r3", "r4", "r5"}));

    // Rows scrolled out are gone: a press just above the list lands on nothing, one just inside
    // on the first row shown.
    const auto elements = eng::layOutInterface(world.engine(), eng::ScreenSpace{});
    EXPECT_EQ(eng::elementAt(elements, {640, 110}), nullptr) << "above the viewport";
    const eng::UiElement* hit = eng::elementAt(elements, {640, 130});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object->name(), "Row2");
}

TEST(ListViewTest, APressThatMovesAlongTheListDragsItAndClicksNoRow) {
    test::HeadlessWorld world;
    auto& list = loadListOfButtonRows(world);
    std::vector<std::string> clicked;
    for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"})
        list.addEntry({nullptr, name, [&clicked, name] { clicked.push_back(name); }});
    world.frames(1);
    eng::UiPointer pointer(world.engine());
    const eng::ScreenSpace screen;

    // A finger that trembles a little on row 1 still presses it.
    pointer.down({640, 300}, screen);
    pointer.move({642, 305}, screen);
    pointer.up({642, 305}, screen);
    EXPECT_EQ(clicked, std::vector<std::string>{"r1"});
    EXPECT_FLOAT_EQ(list.scrollPosition, 0.f);

    // Pushed up by 120 units, the list shows its later rows; the row under the finger is let go.
    pointer.down({640, 400}, screen);
    pointer.move({640, 340}, screen);
    pointer.move({640, 280}, screen);
    EXPECT_FLOAT_EQ(list.scrollPosition, 0.5f) << "120 of the 240 units that do not fit";
    pointer.up({640, 280}, screen);
    EXPECT_EQ(clicked, std::vector<std::string>{"r1"}) << "a drag clicks nothing";

    // Dragged down past its top, it stops there; on a screen twice as large a pixel is half a unit.
    eng::ScreenSpace large;
    large.size = {2560, 1440};
    large.safeArea = {{0, 0}, {2560, 1440}};
    pointer.down({1280, 400}, large);
    pointer.move({1280, 520}, large);
    EXPECT_FLOAT_EQ(list.scrollPosition, 0.25f);
    pointer.move({1280, 1200}, large);
    EXPECT_FLOAT_EQ(list.scrollPosition, 0.f);
    pointer.up({1280, 1200}, large);
    EXPECT_EQ(clicked.size(), 1u);
}
