// The engine's own cost per frame: stepping components, against a bare loop of virtual calls.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bare_loop.hpp"
#include "engine/ui/ui.hpp"
#include "figures.hpp"
#include "game_world.hpp"
#include "registration.hpp"

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;

// Does next to nothing in its update, so that the time measured is the cost of reaching it.
struct Ticker final : eng::Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

// Overrides no step at all: what the engine spends on it is pure overhead.
struct Idle final : eng::Component {};

// Components spread over 100 roots, one per object, as a scene holds them.
template <class... Components> void populate(eng::Engine& engine, int count) {
    // At least 1, or the modulo below would divide by zero for counts under 100. 10,000 objects
    // make 100 roots of 100 each.
    const int perRoot = std::max(1, count / 100);
    eng::GameObject* root = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % perRoot == 0) root = &engine.createObject("Root" + std::to_string(i / perRoot));
        eng::GameObject& object = engine.createObject("Object" + std::to_string(i), root);
        (object.addComponent<Components>(), ...);
    }
}

// Runs `body` once per iteration and records the nanoseconds each took on average.
template <class F> void timed(benchmark::State& state, const std::string& name, F&& body) {
    // The clock runs around the whole loop, not inside it, so reading it costs the single
    // iteration almost nothing. Half a second over 10,000 iterations records 50,000 ns.
    const auto start = Clock::now();
    for (auto _ : state) body();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    record(name, seconds * 1e9 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

void bareLoop(benchmark::State& state, int count) {
    std::vector<std::unique_ptr<BareStep>> steps;
    for (int i = 0; i < count; ++i) steps.push_back(makeBareTicker());
    timed(state, "bare.loop.ns", [&] {
        for (const auto& s : steps) s->update();
        // Makes the compiler treat memory as read and written here, so the updates' effects cannot
        // be optimised away.
        benchmark::ClobberMemory();
    });
}

void engineUpdates(benchmark::State& state, int count) {
    BareEngine bare;
    populate<Ticker>(bare.engine(), count);
    // The first step is taken before the clock starts, which keeps one-time work out of the
    // average.
    bare.engine().step(1.0 / 60.0); // start-up
    timed(state, "engine.updates.ns", [&] { bare.engine().step(1.0 / 60.0); });
}

void engineIdle(benchmark::State& state, int count) {
    BareEngine bare;
    // Each object carries two components, so half as many objects give the same total: 5,000
    // objects for 10,000 components.
    populate<Idle, eng::Text>(bare.engine(), count / 2);
    bare.engine().step(1.0 / 60.0);
    timed(state, "engine.idle.ns", [&] { bare.engine().step(1.0 / 60.0); });
}
} // namespace

// The bare loop and the updating engine get the same count, without which the ratio of their times
// would mean nothing.
void registerDispatchBenchmarks(const Sizes& sizes) {
    const int n = sizes.components;
    configure(benchmark::RegisterBenchmark("BareVirtualLoop", bareLoop, n), sizes);
    configure(benchmark::RegisterBenchmark("EngineStep/Updates", engineUpdates, n), sizes);
    configure(benchmark::RegisterBenchmark("EngineStep/NoPerFrameSteps", engineIdle, n), sizes);
}

} // namespace bench
