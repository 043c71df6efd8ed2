// The automatic quality level: where it starts for a renderer, and how runs of measured frames
// move it (never in a scene's first seconds, at most one step per hold, never back up to a
// level that was too slow).
#include <gtest/gtest.h>

#include <vector>

#include "engine/run/auto_quality.hpp"

namespace {

constexpr int kLevels = 7;

struct Step {
    double at;  // seconds of frames fed when it happened
    int level;
};

// Feeds `seconds` of frames of `ms` each, starting at `level`; returns the steps taken.
std::vector<Step> feed(eng::AutoQuality& q, int& level, double ms, double seconds, double& clock) {
    std::vector<Step> steps;
    for (double t = 0; t < seconds; t += ms / 1000.0) {
        clock += ms / 1000.0;
        if (auto next = q.frame(ms, level)) {
            level = *next;
            steps.push_back({clock, level});
        }
    }
    return steps;
}

} // namespace

TEST(AutoQualityTest, ASoftwareRendererStartsLowAGraphicsCardAtTheTop) {
    const struct {
        const char* renderer;
        int level;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1}, {"softpipe", 1}, {"Software Rasterizer (swrast)", 1},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 6}, {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 6},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 6}, {"", 6},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::AutoQuality::startingLevel(c.renderer, kLevels), c.level) << c.renderer;
}

TEST(AutoQualityTest, SlowFramesStepDownOncePerHoldAndNotInTheScenesFirstSeconds) {
    eng::AutoQuality q(kLevels);
    int level = 6;
    double clock = 0;
    q.sceneStarted();
    const auto steps = feed(q, level, 40.0, 20.0, clock);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_GE(steps[0].at, eng::AutoQuality::kSettleSeconds + eng::AutoQuality::kWindowSeconds * 0.9);
    EXPECT_EQ(steps[0].level, 5);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].level, steps[i - 1].level - 1) << "one level a step";
        EXPECT_GE(steps[i].at - steps[i - 1].at, eng::AutoQuality::kHoldSeconds - 1e-6);
    }

    // Frames of a new scene are not measured at first: its loading is no reason to step.
    q.sceneStarted();
    const int before = level;
    EXPECT_TRUE(feed(q, level, 200.0, eng::AutoQuality::kSettleSeconds - 0.3, clock).empty());
    EXPECT_EQ(level, before);
    // And at the bottom there is nowhere to go.
    level = 0;
    EXPECT_TRUE(feed(q, level, 60.0, 30.0, clock).empty());
}

TEST(AutoQualityTest, RoomToSpareStepsUpButNeverBackToALevelThatWasTooSlow) {
    eng::AutoQuality q(kLevels);
    int level = 1;
    double clock = 0;
    auto up = feed(q, level, 5.0, 12.0, clock);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up[0].level, 2);
    level = 3;
    auto down = feed(q, level, 25.0, 12.0, clock); // level 3 proves too slow
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down[0].level, 2);
    level = 2;
    feed(q, level, 5.0, 60.0, clock);
    EXPECT_EQ(level, 2) << "level 3 was too slow: it is not tried again";
}

TEST(AutoQualityTest, FramesNearTheBudgetKeepTheLevel) {
    for (double ms : {eng::AutoQuality::kBudgetMs, 12.0, 17.5}) {
        eng::AutoQuality q(kLevels);
        int level = 4;
        double clock = 0;
        EXPECT_TRUE(feed(q, level, ms, 30.0, clock).empty()) << ms << " ms";
    }
    // A few long frames among good ones (a hitch, a load) move nothing: the median decides.
    eng::AutoQuality q(kLevels);
    int level = 4;
    std::vector<Step> steps;
    for (int i = 0; i < 3000; ++i)
        if (auto next = q.frame(i % 5 == 0 ? 90.0 : 12.0, level)) steps.push_back({0, *next});
    EXPECT_TRUE(steps.empty());
}
