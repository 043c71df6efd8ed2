// A list view's rows on screen: one row height apart from the list's top, in the order added,
// and back at the top after a clear.
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/list_view.hpp"
#include "engine/ui.hpp"
#include "engine/ui_layout.hpp"

using nlohmann::json;

namespace {

std::vector<eng::ScreenBox> rowBoxes(eng::Engine& engine) {
    std::vector<eng::ScreenBox> boxes;
    for (const auto& e : eng::layOutInterface(engine, eng::ScreenSpace{}))
        if (e.text && e.object->name() == "Name") boxes.push_back(e.box);
    return boxes;
}

} // namespace

TEST(ListViewTest, RowsStackFromTheTopOfTheListOneRowHeightApart) {
    test::HeadlessWorld world;
    world.writeContent("templates/Row.json", R"({"name": "Row", "components": [
        {"type": "ScreenRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "position": [0, 4], "size": [0, 100]}],
        "children": [{"name": "Name", "components": [{"type": "Text"}]}]})");
    world.loadScene("List", json::array({{{"name", "Canvas"},
                                          {"components", {{{"type", "Canvas"}}}},
                                          {"children",
                                           {{{"name", "List"},
                                             {"components",
                                              {{{"type", "ScreenRect"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}},
                                                {"pivot", {0.5, 0.5}}, {"position", {0, 0}}, {"size", {600, 480}}},
                                               {{"type", "ListView"}, {"rowTemplate", "templates/Row.json"}, {"rowHeight", 120}}}}}}}}}));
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
