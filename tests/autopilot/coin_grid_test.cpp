// The coin grid must find what a look at every coin finds, for any rider and any coins taken.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "autopilot/CoinGrid.hpp"

using skyshift::CoinGrid;

namespace {

// The three vectors run in parallel: index i is the same coin in each, and also the index the grid
// hands out.
struct Field {
    std::vector<eng::Vec3> at;
    std::vector<float> factor; // >= 1: what the cost adds to the distance
    std::vector<bool> taken;
};

// Coins in clusters and alone, some on the same spot (equal costs), some far out.
Field randomField(std::mt19937& random, int count) {
    std::uniform_real_distribution<float> across(-600.f, 600.f), near(-6.f, 6.f), factor(1.f, 4.f);
    Field field;
    for (int i = 0; i < count; ++i) {
        eng::Vec3 p{across(random), near(random), across(random)};
        // The first rule that matches wins. Coin 0 matches only the last, so it lies up to 24000
        // out, coin 1 sits within 6 of it on each axis, and coin 3 copies coin 2.
        if (i % 7 == 3 && i > 0) p = field.at[static_cast<std::size_t>(i - 1)];               // the same spot
        else if (i % 5 == 1 && i > 0) p = field.at[static_cast<std::size_t>(i - 1)] + eng::Vec3{near(random), 0, near(random)};
        else if (i % 97 == 0) p *= 40.f;                                                       // far out
        field.at.push_back(p);
        // Every third coin costs exactly its distance, the lowest cost a factor allows.
        field.factor.push_back(i % 3 == 0 ? 1.f : factor(random));
        field.taken.push_back(i % 4 == 2);
    }
    return field;
}

// An empty result means the coin is taken. Otherwise the cost is never below the distance, since
// factors start at 1.
std::optional<float> costOf(const Field& field, eng::Vec3 from, std::uint32_t i) {
    if (field.taken[i]) return std::nullopt;
    return glm::distance(from, field.at[i]) * field.factor[i];
}

std::uint32_t lookAtEvery(const Field& field, eng::Vec3 from) {
    std::uint32_t best = CoinGrid::kNone;
    float bestCost = 0.f;
    for (std::uint32_t i = 0; i < field.at.size(); ++i) {
        const auto c = costOf(field, from, i);
        // With >=, a tie keeps the lower index, and the grid has to settle ties the same way to
        // pass.
        if (!c || (best != CoinGrid::kNone && *c >= bestCost)) continue;
        best = i;
        bestCost = *c;
    }
    return best;
}

} // namespace

TEST(CoinGridTest, FindsTheCoinALookAtEveryCoinFinds) {
    // The fixed seed repeats the same fields and riders on each run.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-900.f, 900.f);
    for (int count : {1, 2, 9, 60, 700, 5000}) {
        SCOPED_TRACE(count);
        const Field field = randomField(random, count);
        const CoinGrid grid(field.at);
        // Covers a rider on a coin, one just beside a coin, one far outside the field and one at
        // the origin.
        std::vector<eng::Vec3> riders = {field.at.front(), field.at.back() + eng::Vec3{0.01f, 0, 0}, {1e5f, 0, -1e5f}, {0, 0, 0}};
        for (int i = 0; i < 40; ++i) riders.push_back({across(random), 0.f, across(random)});
        for (eng::Vec3 rider : riders) {
            const std::uint32_t found = grid.cheapest(rider, [&](std::uint32_t i) { return costOf(field, rider, i); });
            EXPECT_EQ(found, lookAtEvery(field, rider)) << rider.x << ", " << rider.z;
        }
    }
}

TEST(CoinGridTest, FindsNothingWhenNoCoinIsLeft) {
    // The callback would accept any index, so kNone here comes from the grid being empty.
    EXPECT_EQ(CoinGrid({}).cheapest({0, 0, 0}, [](std::uint32_t) { return std::optional<float>(1.f); }), CoinGrid::kNone);
    const CoinGrid grid({{0, 0, 0}, {50, 0, 50}});
    // Here there are coins, but the callback reports each one as taken.
    EXPECT_EQ(grid.cheapest({10, 0, 10}, [](std::uint32_t) { return std::optional<float>(); }), CoinGrid::kNone);
}
