// Every operation that scenes, delayed calls and input scripts can reach by name, called on every
// component of each shipped scene with default arguments through the real game: the run ends
// normally, whatever the operation needs and the scene lacks (an object that only a race or
// another scene has, a field left empty).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/register_components.hpp"
#include "common/headless_world.hpp"
#include "common/run_binary.hpp"
#include "common/scripted_run.hpp"
#include "common/text_files.hpp"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr double kStep = 1.0 / 50.0;
constexpr int kFirstFrame = 2; // the scene has loaded and started by then

struct Call {
    std::string path, type, operation;
    std::vector<std::string> arguments;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Every (object, component, operation) of the scene as its first frame shows it.
std::vector<Call> callsIn(const json& dump, const eng::TypeRegistry& types) {
    std::vector<Call> calls;
    for (const auto& object : dump["objects"]) {
        const std::string path = object["path"];
        if (path.find('"') != std::string::npos) continue; // cannot be written in a script
        for (const auto& component : object["components"]) {
            const eng::TypeInfo* info = types.find(component["type"].get<std::string>());
            if (!info) continue;
            for (const auto& operation : info->operations)
                calls.push_back({path, info->name, operation.name, operation.defaultArguments});
        }
    }
    return calls;
}

// Call i of the script runs at the start of frame kFirstFrame + i, and its line is i + 1.
std::string scriptOf(const std::vector<Call>& calls, std::size_t from, std::size_t to) {
    std::string script;
    for (std::size_t i = from; i < to; ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "%.6f", (kFirstFrame + static_cast<double>(i - from) - 0.25) * kStep);
        const Call& c = calls[i];
        script += std::string(time) + " call " + quoted(c.path) + " " + c.type + " " + c.operation;
        for (const auto& argument : c.arguments) script += " " + quoted(argument);
        script += "\n";
    }
    return script;
}

std::string describe(const Call& c) {
    std::string text = c.path + " " + c.type + "." + c.operation + "(";
    for (std::size_t i = 0; i < c.arguments.size(); ++i) text += (i ? ", " : "") + quoted(c.arguments[i]);
    return text + ")";
}

struct Outcome {
    test::ProcessResult result;
    long long frames = 0;      // frames the run stepped
    std::size_t firstMissing = 0; // line of the first call whose object was gone (0: none)
};

class SceneRun {
public:
    SceneRun(std::string scene, std::vector<std::string> sets) : scene_(std::move(scene)), sets_(std::move(sets)) {}

    Outcome run(const std::vector<Call>& calls, std::size_t from, std::size_t to) const {
        test::TempDir data, work;
        work.write("calls.txt", scriptOf(calls, from, to));
        std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", data.path().string(), "--scene", scene_,
                                         "--fps", "50", "--frames", std::to_string(kFirstFrame + (to - from) + 1),
                                         "--input", (work.path() / "calls.txt").string(), "--dump", (work.path() / "end.json").string()};
        for (const auto& set : sets_) args.insert(args.end(), {"--set", set});
        Outcome outcome;
        outcome.result = test::runSkyshift(args);
        if (outcome.result.exitCode != 0) return outcome;
        outcome.frames = test::readDump(work.path() / "end.json", outcome.result)["frame"].get<long long>();
        std::istringstream log(test::readTextOrEmpty(data.path() / "skyshift.log"));
        const std::string marker = "calls.txt:";
        for (std::string line; std::getline(log, line);) {
            const auto at = line.find(marker);
            if (at == std::string::npos || line.find(": no object at ") == std::string::npos) continue;
            outcome.firstMissing = std::stoul(line.substr(at + marker.size()));
            break;
        }
        return outcome;
    }

    // The first call of [from, to) after which the run does not end normally.
    std::size_t firstFailing(const std::vector<Call>& calls, std::size_t from, std::size_t to) const {
        std::size_t good = from, bad = to; // calls [from, good) end normally, [from, bad) do not
        while (bad - good > 1) {
            const std::size_t middle = good + (bad - good) / 2;
            (run(calls, from, middle).result.exitCode == 0 ? good : bad) = middle;
        }
        return good;
    }

    const std::string& scene() const { return scene_; }

private:
    std::string scene_;
    std::vector<std::string> sets_;
};

struct Scene {
    const char* name;
    std::vector<std::string> sets;
};

} // namespace

TEST(EveryOperationTest, EachOperationOfEachComponentOfEachSceneRunsWithDefaultArgumentsAndTheGameEndsNormally) {
    eng::Engine registry(test::quietConfig(SKYSHIFT_CONTENT_DIR)); // the engine's own types and the game's
    skyshift::registerGameComponents(registry.types());
    const eng::TypeRegistry& types = registry.types();

    const Scene scenes[] = {
        {"Splash", {}},
        {"MenuScene", {}},
        {"For AI Testing", {"Mode=CareerMode", "LEVEL=1"}},
        {"For AI Testing", {"Mode=CareerMode", "LEVEL=4"}}, // a race: its course and ranks are live
        {"For AI Testing", {"Mode=free"}},
        {"TestPanels", {}},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(std::string(scene.name) + (scene.sets.empty() ? "" : " with " + scene.sets.front()));
        test::TempDir data, work;
        std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", data.path().string(), "--scene", scene.name,
                                         "--frames", std::to_string(kFirstFrame), "--dump", (work.path() / "first.json").string()};
        for (const auto& set : scene.sets) args.insert(args.end(), {"--set", set});
        const auto first = test::runSkyshift(args);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::vector<Call> calls = callsIn(test::readDump(work.path() / "first.json", first), types);
        ASSERT_FALSE(calls.empty());

        // Operations that load another scene, quit or remove objects cut a run short: the next
        // run starts again in a fresh scene from the first call that did not reach its object.
        const SceneRun runner(scene.name, scene.sets);
        std::vector<std::string> unreached;
        for (std::size_t next = 0; next < calls.size();) {
            const Outcome outcome = runner.run(calls, next, calls.size());
            if (outcome.result.exitCode != 0) {
                const std::size_t culprit = runner.firstFailing(calls, next, calls.size());
                FAIL() << "exit " << outcome.result.exitCode << " after " << describe(calls[culprit]) << "\n"
                       << outcome.result.err;
            }
            const std::size_t ran = outcome.frames - kFirstFrame; // calls made before the run ended
            std::size_t until = std::min(next + ran, calls.size());
            if (outcome.firstMissing > 0) until = std::min(until, next + outcome.firstMissing - 1);
            if (until == next) {
                unreached.push_back(describe(calls[next])); // gone even in a fresh scene
                ++until;
            }
            next = until;
        }
        EXPECT_LE(unreached.size() * 10, calls.size()) << "most calls reach their object; not reached: " << unreached.size();
    }
}
