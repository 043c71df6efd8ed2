#include <gtest/gtest.h>

#include "engine/run/quality_settings.hpp"

TEST(QualitySettingsTest, StartsAtTheHighestLevelAndKeepsAnyIndexWithinTheTable) {
    eng::QualitySettings quality;
    const int top = static_cast<int>(quality.levels().size()) - 1;
    EXPECT_EQ(quality.level(), top);
    EXPECT_EQ(top, eng::QualitySettings::kDefaultLevel);
    const struct {
        int asked, kept;
    } cases[] = {{3, 3}, {-2, 0}, {top + 5, top}, {1, 1}};
    for (const auto& c : cases) {
        quality.setLevel(c.asked);
        EXPECT_EQ(quality.level(), c.kept) << c.asked;
        EXPECT_EQ(&quality.current(), &quality.levels()[static_cast<std::size_t>(c.kept)]);
    }
    // The last case left level 1 in force, so asking for 1 again is the no-change case and asking
    // for 2 adds exactly one.
    const auto revision = quality.revision();
    quality.setLevel(1);
    EXPECT_EQ(quality.revision(), revision) << "the renderer re-reads only on a change";
    quality.setLevel(2);
    EXPECT_EQ(quality.revision(), revision + 1);
}

TEST(QualitySettingsTest, HigherLevelsNeverDrawLess) {
    eng::QualitySettings quality;
    const auto levels = quality.levels();
    // Starts at 1 because each level is compared with the one below it; equal values pass.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].renderScale, levels[i - 1].renderScale) << levels[i].name;
        EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize) << levels[i].name;
        EXPECT_GE(levels[i].drawDistance, levels[i - 1].drawDistance) << levels[i].name;
        EXPECT_GE(levels[i].msaaSamples, levels[i - 1].msaaSamples) << levels[i].name;
        EXPECT_GE(levels[i].particleDensity, levels[i - 1].particleDensity) << levels[i].name;
    }
}
