// A screenshot that cannot be written (a full disk) is an error the run ends with, never a
// "screenshot written" over an empty file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/private_x_server.hpp"
#include "common/run_binary.hpp"
#include "common/windowed_run.hpp"

namespace {

constexpr const char* kFull = "/dev/full"; // every write fails with ENOSPC, as on a full disk

} // namespace

TEST(ScreenshotErrorsTest, AScreenshotOnAFullDiskEndsTheRunWithTheReason) {
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string expected = std::string("screenshot ") + kFull + ": cannot write " + kFull + ": No space left on device";

    // The last frame's picture, asked for on the command line.
    {
        const test::TempDir data;
        const test::PrivateXServer server(1280, 720);
        ::setenv("DISPLAY", server.display().c_str(), 1);
        const auto run = test::runSkyshift({"--data-dir", data.path().string(), "--seed", "5", "--scene", "For AI Testing",
                                            "--fps", "20", "--frames", "5", "--screenshot", kFull});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("skyshift: " + expected), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("screenshot written"), std::string::npos) << run.err;
    }
    // One asked for by an input script, beside the last frame's that is written.
    {
        test::WindowedRun run("screenshot_full_disk.txt");
        const auto result = run.run(0.6, {});
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("skyshift: " + expected), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find(std::string("screenshot written: ") + kFull), std::string::npos) << result.err;
        EXPECT_EQ(run.picture().width, 1280) << "the other screenshot is whole";
    }
}
