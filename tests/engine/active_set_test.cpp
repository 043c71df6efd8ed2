// The sets of active components that drawing and sound read instead of walking the scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/looks/render_world.hpp"

namespace {

struct Item {
    int id;
};

std::vector<int> ids(const eng::ActiveSet<Item>& set) {
    std::vector<int> out;
    for (const Item* item : set.items()) out.push_back(item->id);
    return out;
}

} // namespace

TEST(ActiveSetTest, KeepsTheOrderItemsCameInAcrossLeavingAndComingBack) {
    Item items[5] = {{0}, {1}, {2}, {3}, {4}};
    eng::ActiveSet<Item> set;
    eng::SetEntry<Item> entries[5];
    for (int i = 0; i < 5; ++i) entries[i].join(set, &items[i]);
    EXPECT_EQ(ids(set), (std::vector<int>{0, 1, 2, 3, 4}));

    entries[1].leave();
    entries[3].leave();
    EXPECT_EQ(ids(set), (std::vector<int>{0, 2, 4}));

    entries[0].leave();
    entries[0].join(set, &items[0]); // back before the set was read again: now the newest
    entries[4].leave();
    EXPECT_EQ(ids(set), (std::vector<int>{2, 0}));

    entries[3].join(set, &items[3]);
    entries[3].join(set, &items[3]); // joining again is one entry, moved to the end
    EXPECT_EQ(ids(set), (std::vector<int>{2, 0, 3}));
}

TEST(ActiveSetTest, AnEntryLeavesWhenItGoesAndAllCanLeaveInOneFrame) {
    std::vector<Item> items(1000);
    eng::ActiveSet<Item> set;
    {
        std::vector<eng::SetEntry<Item>> entries(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].id = static_cast<int>(i);
            entries[i].join(set, &items[i]);
        }
        ASSERT_EQ(set.items().size(), items.size());
        for (std::size_t i = 0; i < items.size(); i += 2) entries[i].leave();
        ASSERT_EQ(set.items().size(), items.size() / 2);
        EXPECT_EQ(set.items().front()->id, 1);
        EXPECT_EQ(set.items().back()->id, 999);
    }
    EXPECT_TRUE(set.items().empty());
}
