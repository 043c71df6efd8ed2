// The game in its window under a private X server (xvfb-run, Mesa's llvmpipe): the frame time
// of a free ride through the gameplay scene at 1280x720 at each quality level, as the
// windowed runner reports it at exit, and the draw calls of a frame with the whole coin field;
// then the same at the default quality on the busiest levels (the race with its opponents, the
// chase with its agents, free ride with its whole coin field), played by the autopilot; and
// level 7 and the race at Low, Medium and High.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "registration.hpp"

namespace bench {

namespace {

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

constexpr int kDefaultQuality = 6; // High
constexpr int kMediumQuality = 3;
constexpr int kLowQuality = 1;

bool onPath(const char* program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }

struct FrameReport {
    double medianMs = 0, p99Ms = 0;
    int frames = 0, drawCalls = 0;
};

// What a windowed run plays: free ride with the throttle held, or a level the autopilot rides.
struct Ride {
    std::string mode = "free";
    int level = 1;
    bool autopilot = false;
};

// One windowed run on a scratch data folder; the report is the runner's last log line about
// the frames it drew.
std::optional<FrameReport> windowedRide(const Ride& ride, int quality, double seconds, std::string& why) {
    const auto folder = std::filesystem::temp_directory_path() / ("skyshift-window-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream script(folder / "ride.txt");
        script << "0.1 press throttle\n";
    }
    const std::string command = "LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' " + quoted(SKYSHIFT_BINARY) +
                                " --data-dir " + quoted(folder.string()) + " --scene " + quoted("For AI Testing") +
                                " --set Mode=" + ride.mode + " --set LEVEL=" + std::to_string(ride.level) +
                                " --set UNLOCKLEVEL=" + std::to_string(ride.level) + " --set Quality=" + std::to_string(quality) +
                                " --seed 1 --fps 60 --seconds " + std::to_string(seconds) +
                                (ride.autopilot ? " --autopilot" : " --input " + quoted((folder / "ride.txt").string())) +
                                " >/dev/null 2>" + quoted((folder / "err").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    std::ifstream log(folder / "skyshift.log");
    std::stringstream text;
    text << log.rdbuf();
    std::filesystem::remove_all(folder);
    if (status != 0) {
        why = "the windowed run failed (status " + std::to_string(status) + ")";
        return std::nullopt;
    }
    static const std::regex line(R"(drew (\d+) frames: median ([0-9.]+) ms, 99th percentile ([0-9.]+) ms, (\d+) draw calls)");
    std::smatch m;
    const std::string all = text.str();
    if (!std::regex_search(all, m, line)) {
        why = "no frame report in the log";
        return std::nullopt;
    }
    return FrameReport{std::stod(m[2]), std::stod(m[3]), std::stoi(m[1]), std::stoi(m[4])};
}

void show(benchmark::State& state, const FrameReport& report, const std::string& key) {
    state.SetIterationTime(report.medianMs / 1e3);
    state.counters["median_ms"] = report.medianMs;
    state.counters["p99_ms"] = report.p99Ms;
    state.counters["draw_calls"] = report.drawCalls;
    state.counters["frames"] = report.frames;
    record(key + ".median.ms", report.medianMs);
    record(key + ".p99.ms", report.p99Ms);
    record(key + ".draw_calls", report.drawCalls);
}

void windowedFrame(benchmark::State& state, int quality, double seconds) {
    if (!onPath("xvfb-run") || !onPath("xauth")) return state.SkipWithError("xvfb-run (with xauth) is not installed");
    for (auto _ : state) {
        std::string why;
        const auto report = windowedRide(Ride{}, quality, seconds, why);
        if (!report) return state.SkipWithError(why.c_str());
        show(state, *report, "window.q" + std::to_string(quality));
    }
}

void windowedBusyFrame(benchmark::State& state, std::string kind, double seconds) {
    if (!onPath("xvfb-run") || !onPath("xauth")) return state.SkipWithError("xvfb-run (with xauth) is not installed");
    const bool freeRide = kind == "free ride";
    const int level = freeRide ? 1 : careerLevelOf(kind);
    if (level == 0) return state.SkipWithError(("no career level holds a " + kind).c_str());
    for (auto _ : state) {
        std::string why;
        const auto report = windowedRide(Ride{freeRide ? "free" : "CareerMode", level, true}, kDefaultQuality, seconds, why);
        if (!report) return state.SkipWithError(why.c_str());
        state.counters["level"] = level;
        show(state, *report, "window.busy." + std::string(freeRide ? "freeride" : kind));
    }
}

// A career level the autopilot rides at one quality level: level 7 by its number, or the
// level that holds a race.
void windowedLevelFrame(benchmark::State& state, std::string which, int quality, double seconds) {
    if (!onPath("xvfb-run") || !onPath("xauth")) return state.SkipWithError("xvfb-run (with xauth) is not installed");
    const int level = which == "level7" ? 7 : careerLevelOf(which);
    if (level == 0) return state.SkipWithError(("no career level holds a " + which).c_str());
    for (auto _ : state) {
        std::string why;
        const auto report = windowedRide(Ride{"CareerMode", level, true}, quality, seconds, why);
        if (!report) return state.SkipWithError(why.c_str());
        state.counters["level"] = level;
        show(state, *report, "window." + which + ".q" + std::to_string(quality));
    }
}

} // namespace

void registerWindowBenchmarks(const Sizes& sizes) {
    // A smoke run draws three frames at the default level only: each windowed run is there to
    // show it still starts, draws and reports, and a frame at the default level costs a
    // software GL a fifth of a second.
    const double seconds = sizes.smoke ? 0.05 : 8.0;
    for (int quality = sizes.smoke ? 6 : 0; quality <= 6; ++quality)
        benchmark::RegisterBenchmark(("WindowedFrame/Quality:" + std::to_string(quality)).c_str(), windowedFrame, quality, seconds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    // Past the objective panel and the opening shots, into the thick of each level.
    const double busySeconds = sizes.smoke ? 0.05 : 10.0;
    for (const char* kind : {"race", "chase", "free ride"})
        benchmark::RegisterBenchmark((std::string("WindowedBusyFrame/") + kind).c_str(), windowedBusyFrame, std::string(kind),
                                     busySeconds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    // Level 7 and the race at Low, Medium and High: the levels whose median frames have goals.
    if (sizes.smoke) return;
    for (const char* which : {"level7", "race"})
        for (const int quality : {kLowQuality, kMediumQuality, kDefaultQuality})
            benchmark::RegisterBenchmark((std::string("WindowedLevelFrame/") + which + "/Quality:" + std::to_string(quality)).c_str(),
                                         windowedLevelFrame, std::string(which), quality, busySeconds)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
}

} // namespace bench
