/*
 * Checks when and on which thread work posted to the engine's main-thread queue runs, using a
 * world whose frames the test steps itself. Posted closures wait for a frame, and what they post
 * in turn waits for the one after. They record into the test's own locals by reference, so those
 * locals have to outlive the frames that run them.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/scene/main_thread_queue.hpp"

namespace {

TEST(MainThreadQueue, WorkFromManyThreadsRunsOnTheMainThreadAtTheNextFrameInPostingOrderPerThread) {
    test::HeadlessWorld world;
    eng::Engine& engine = world.engine();
    constexpr int kThreads = 4, kPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads); // touched only on the main thread
    int ranOffMain = 0;
    const auto main = std::this_thread::get_id();
    {
        // The threads join at the end of this block, so every post is finished before the checks
        // below.
        std::vector<std::jthread> posters;
        for (int t = 0; t < kThreads; ++t)
            posters.emplace_back([&, t] {
                // The closures copy t and i, because both are gone by the time a frame runs them.
                for (int i = 0; i < kPerThread; ++i)
                    engine.mainThread().post([&, t, i] {
                        if (std::this_thread::get_id() != main) ++ranOffMain;
                        seen[t].push_back(i);
                    });
            });
    }
    for (const auto& s : seen) EXPECT_TRUE(s.empty()) << "nothing runs before the frame";
    world.frames(1);
    EXPECT_EQ(ranOffMain, 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
        // Only the order within one thread is checked; how the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(s[i], i);
    }
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextFrame) {
    test::HeadlessWorld world;
    eng::Engine& engine = world.engine();
    std::vector<std::uint64_t> frames;
    engine.mainThread().post([&] {
        frames.push_back(engine.time().frameCount());
        engine.mainThread().post([&] { frames.push_back(engine.time().frameCount()); });
    });
    world.frames(3);
    // The outer closure runs in frame 1 and the inner one in frame 2; frame 3 adds nothing.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(MainThreadQueue, FrameStartHooksRunBeforeTheHandedOverWorkAndCanBeRemoved) {
    test::HeadlessWorld world;
    eng::Engine& engine = world.engine();
    std::vector<std::string> order;
    const int hook = engine.addFrameStartHook([&] {
        order.push_back("hook");
        engine.mainThread().post([&] { order.push_back("work"); });
    });
    world.frames(1);
    engine.removeFrameStartHook(hook);
    // A hook still registered would add another entry in each of these frames.
    world.frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "work"}));
}

} // namespace
