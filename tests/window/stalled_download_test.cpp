// The menu in its window while the promotion server accepts the downloads and answers none:
// the frames go on being drawn while they are pending, and the downloads still finish once the
// server answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/held_server.hpp"
#include "common/promo_sample.hpp"
#include "common/scripted_run.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;

namespace {

#define SKIP_WITHOUT_WINDOW()                                                     \
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return in ? json::parse(in) : json();
}

int linesWith(const json& dump, const std::string& text) {
    int count = 0;
    for (const auto& line : dump["log"]) count += line.dump().find(text) != std::string::npos;
    return count;
}

} // namespace

TEST(StalledDownloadTest, MenuFramesGoOnWhileThePromotionServerHoldsItsAnswer) {
    SKIP_WITHOUT_WINDOW();
    test::HeldServer server;
    test::TempDir content;
    test::pointPromotionAt(content, server.url("/descriptor.json"));
    test::WindowedRun run("menu_stalled_download.txt");
    run.startIn("MenuScene");
    // The server answers only once the game has drawn two seconds of frames (40 at 20 per
    // second) on its own: a frame that waited for the download could never get there while the
    // download is held, and the game would give the download up first.
    const auto marker = run.work() / "at-two-seconds.json";
    server.releaseWhen([marker] { return std::filesystem::exists(marker); }, R"({"Version": 1, "AppsList-Android": []})");
    const auto result = run.run(3.0, {"--seed", "3", "--content", content.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const auto counts = server.counts();
    EXPECT_TRUE(counts.released) << "the game never drew two seconds of frames";
    EXPECT_GE(counts.acceptedAtRelease, 2) << "the card and the list page asked for their descriptor";
    EXPECT_EQ(counts.givenUp, 0) << "no download was given up while the frames ran";
    EXPECT_EQ(counts.heldAtRelease, counts.acceptedAtRelease) << "every download was still pending after two seconds of frames";

    // Frames kept their pace while the downloads were pending.
    const json one = readJson(run.work() / "at-one-second.json");
    const json two = readJson(marker);
    ASSERT_FALSE(one.is_null());
    ASSERT_FALSE(two.is_null());
    EXPECT_NEAR(one["frame"].get<int>(), 20, 1);
    EXPECT_NEAR(two["frame"].get<int>(), 40, 1);
    EXPECT_NEAR(run.final()["frame"].get<int>(), 60, 1);

    // Once answered, the pending downloads finish as the frames poll them.
    const json& last = run.final();
    EXPECT_EQ(linesWith(two, "Descriptor downloaded"), 0);
    EXPECT_EQ(linesWith(last, "SelfCrossPromo: Descriptor downloaded"), 1);
    EXPECT_EQ(linesWith(last, "MoreAppsPage: Descriptor downloaded"), 1);
    EXPECT_EQ(linesWith(last, "WWW error"), 0);
}
