// Delivery to a loopback server started by each test on 127.0.0.1.
#include "engine/analytics/analytics.hpp"

#include "common/headless_world.hpp"
#include "common/text_files.hpp"
#include "engine/base/log.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using eng::Analytics;
using eng::Log;
using eng::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// Polls `condition` until it holds, giving up after `limit` (a bound against hangs, not a
// measurement).
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // The steady clock keeps the limit unaffected by changes to the system time. The condition is
    // tested before the deadline, so it is tried at least once even with a limit of zero.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// An events endpoint on 127.0.0.1: fails the first `failures` requests with 500, then takes
// batches (answering 204), up to `accepted` of them, and fails every request after those.
// While held, requests wait in the handler until released, at most 10 s.
class EventServer {
public:
    explicit EventServer(int failures = 0, int accepted = std::numeric_limits<int>::max())
        : failuresLeft_(failures), acceptLeft_(accepted) {
        // Runs on the server's own threads, so the counters and lists it touches are guarded by
        // mutex_, as are the accessors the tests call.
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // Counted before the hold, while left_ is counted after it. A request parked in the
            // handler therefore shows as entered() 1 and left() 0, which the shutdown tests rely
            // on.
            ++entered_;
            // Waiting gives up the mutex, so a test can still read the counters and call release()
            // while a request is parked here.
            if (holding_) released_.wait_for(lock, std::chrono::seconds(10), [&] { return !holding_; });
            ++left_;
            // Failures are used up first, then acceptances. EventServer(3) answers 500 three times
            // and 204 from then on; EventServer(0, 3) answers 204 three times and 500 from then
            // on.
            if (failuresLeft_ > 0 || acceptLeft_ == 0) {
                if (failuresLeft_ > 0) --failuresLeft_;
                response.status = 500;
                return;
            }
            --acceptLeft_;
            // The body is a JSON array of events. They are appended one by one, so received_ keeps
            // the order of arrival across batches, and batchSizes_ keeps where each batch ended.
            const Json batch = Json::parse(request.body);
            batchSizes_.push_back(batch.size());
            for (const auto& event : batch) received_.push_back(event);
            response.status = 204;
        });
        // The port is bound before the thread starts, so port_ is known and never written while
        // the server runs. The system picks a free one, which lets tests run side by side.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A test must not send before the server runs, or a refused connection would add a failed
        // attempt that the exact counts do not expect.
        EXPECT_TRUE(eventually([&] { return server_.is_running(); }));
    }
    // The order matters: a parked handler would hold up the stop for as long as its wait lasts,
    // and the thread can be joined only after listen_after_bind() has returned.
    ~EventServer() {
        release();
        server_.stop();
        thread_.join();
    }

    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        // Notified after the lock is gone, so a woken handler can take the mutex at once.
        released_.notify_all();
    }
    int entered() const { return read(entered_); }
    int left() const { return read(left_); }
    std::vector<Json> received() const { return read(received_); }
    std::vector<std::size_t> batchSizes() const { return read(batchSizes_); }

private:
    // Returns a copy made under the lock, since a handler may append to the original as soon as
    // the lock is released.
    template <class T> T read(const T& value) const {
        std::lock_guard lock(mutex_);
        return value;
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Mutable so that the const accessors can lock it. It guards the fields below it, holding_
    // through batchSizes_.
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    int failuresLeft_;
    int acceptLeft_;
    int entered_ = 0;
    int left_ = 0;
    std::vector<Json> received_;
    std::vector<std::size_t> batchSizes_;
};

// Writes neither to stderr nor to a file; the tests query the log object itself with count() and
// contains().
Log quietLog() { return Log(Log::Options{.toStderr = false, .file = {}}); }

// The tests write this before initialize(), as the endpoint, batch limit and request timeout come
// from it.
void writeSettings(const test::TempDir& dir, const std::string& endpoint, int batchSize, double timeoutSeconds) {
    dir.write("analytics.json",
              Json{{"endpoint", endpoint}, {"batchSize", batchSize}, {"timeoutSeconds", timeoutSeconds}}.dump());
}

// Short waits so that retries take milliseconds.
Analytics::Options quickRetries() { return {.retry = {.firstSeconds = 0.01, .longestSeconds = 0.04}}; }

// parse() throws on a line that is not whole JSON, so a torn outbox line fails the calling test. A
// missing file gives an empty list.
std::vector<Json> outboxLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

std::vector<int> sequenceNumbers(const std::vector<Json>& events) {
    std::vector<int> numbers;
    for (const auto& e : events) numbers.push_back(e["seq"].get<int>());
    return numbers;
}

// The server records events before the client has seen the answer, so the tests wait for this to
// reach 0 as well before they look at the outbox.
std::size_t pending(Analytics& analytics) { return analytics.deliveryStatus().value().pending; }

} // namespace

TEST(AnalyticsDelivery, EveryEventArrivesOnceInOrderAfterFailures) {
    struct Case {
        int failures;
        int batchSize;
    };
    // A clean run in which one batch could hold everything, then failures with small batches, then
    // more failures with one event per request.
    for (const Case c : {Case{0, 20}, Case{3, 3}, Case{5, 1}}) {
        SCOPED_TRACE("failures " + std::to_string(c.failures) + ", batch " + std::to_string(c.batchSize));
        EventServer server(c.failures);
        test::TempDir dir;
        writeSettings(dir, server.endpoint(), c.batchSize, 5);
        Log log = quietLog();
        Analytics analytics(log, dir.path(), quickRetries());
        analytics.initialize();
        ASSERT_TRUE(analytics.delivering());

        for (int i = 1; i <= 4; ++i) analytics.customEvent("e" + std::to_string(i), Json{{"i", i}});
        // The rest go in while the first ones are still being retried.
        if (c.failures > 0) {
            // Makes sure that the first request has reached the server before more events are
            // added, so the outbox grows during delivery.
            ASSERT_TRUE(eventually([&] { return server.entered() >= 1; }));
        }
        for (int i = 5; i <= 9; ++i) analytics.customEvent("e" + std::to_string(i), Json{{"i", i}});

        ASSERT_TRUE(eventually([&] { return server.received().size() >= 9 && pending(analytics) == 0; }));
        analytics.shutdown();
        const auto received = server.received();
        EXPECT_EQ(sequenceNumbers(received), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Compares whole events with those kept in memory, so a changed field is caught as well as
        // a wrong order.
        for (std::size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i], analytics.events()[i]);
        for (std::size_t size : server.batchSizes()) EXPECT_LE(size, static_cast<std::size_t>(c.batchSize));
        // Every request is either an accepted batch or one of the planned failures, so none was
        // sent twice. With {5, 1} that is 9 batches and 5 failures, 14 requests.
        EXPECT_EQ(server.entered(), static_cast<int>(server.batchSizes().size()) + c.failures);
        EXPECT_EQ(fs::file_size(analytics.outboxFile()), 0u) << "the outbox ends empty";
        EXPECT_EQ(analytics.deliveryStatus()->failedAttempts, static_cast<std::uint64_t>(c.failures));
        EXPECT_EQ(log.count(LogLevel::Warning), c.failures > 0 ? 1u : 0u) << "one warning for a run of failures";
        EXPECT_EQ(log.count(LogLevel::Error), 0u);
    }
}

TEST(AnalyticsDelivery, WhatAnEarlierRunLeftInTheOutboxGoesFirst) {
    EventServer server;
    test::TempDir dir;
    writeSettings(dir, server.endpoint(), 20, 5);
    // Two events of the last run and a line torn by a power cut.
    dir.write("analytics-outbox.jsonl",
              "{\"session\":\"earlier\",\"seq\":1}\n{\"session\":\"earlier\",\"seq\":2}\n{\"session\":\"ear");
    Log log = quietLog();
    Analytics analytics(log, dir.path(), quickRetries());
    analytics.initialize();
    analytics.customEvent("now", Json::object());

    // Two whole lines from the earlier run and the new event make three; the torn line is not
    // sent.
    ASSERT_TRUE(eventually([&] { return server.received().size() >= 3 && pending(analytics) == 0; }));
    analytics.shutdown();
    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    // Sent as they stood in the file, with the session and number of the earlier run.
    EXPECT_EQ(received[0], (Json{{"session", "earlier"}, {"seq", 1}}));
    EXPECT_EQ(received[1], (Json{{"session", "earlier"}, {"seq", 2}}));
    EXPECT_EQ(received[2]["name"], "now");
    EXPECT_EQ(fs::file_size(analytics.outboxFile()), 0u);
    EXPECT_TRUE(log.contains("unreadable")) << "the torn line is reported";
}

TEST(AnalyticsDelivery, AnEndpointThatNeverAnswersBlocksNothingAndKeepsTheEvents) {
    EventServer server;
    server.hold();
    test::TempDir dir;
    // The 0.2 s timeout is far below the 10 s the server may hold a request, so attempts fail by
    // running out of time.
    writeSettings(dir, server.endpoint(), 20, 0.2);
    Log log = quietLog();
    Analytics analytics(log, dir.path(), {.retry = {.firstSeconds = 0.05, .longestSeconds = 0.1}});
    analytics.initialize();

    analytics.customEvent("e1", Json::object());
    ASSERT_TRUE(eventually([&] { return server.entered() >= 1; }));
    // A request hangs in the server; the game goes on sending.
    analytics.customEvent("e2", Json::object());
    analytics.customEvent("e3", Json::object());
    EXPECT_EQ(analytics.events().size(), 3u);
    // The first request is still parked after all three events were recorded, so customEvent() did
    // not wait for an answer.
    EXPECT_EQ(server.left(), 0);

    // A second failure shows that the worker tries again after a timeout.
    ASSERT_TRUE(eventually([&] { return analytics.deliveryStatus()->failedAttempts >= 2; }));
    EXPECT_EQ(pending(analytics), 3u);
    EXPECT_TRUE(log.contains(server.endpoint()));
    analytics.shutdown();
    // Events that timed out stay in the outbox file in their order, ready for another run.
    EXPECT_EQ(sequenceNumbers(outboxLines(analytics.outboxFile())), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(server.received().empty());
}

TEST(AnalyticsDelivery, ShutdownCutsShortARequestInFlight) {
    EventServer server;
    server.hold();
    test::TempDir dir;
    // With a timeout of 60 s, the request cannot have ended by itself when shutdown() returns.
    writeSettings(dir, server.endpoint(), 20, 60);
    Log log = quietLog();
    Analytics analytics(log, dir.path(), quickRetries());
    analytics.initialize();
    analytics.customEvent("e1", Json::object());
    ASSERT_TRUE(eventually([&] { return server.entered() >= 1; }));

    analytics.shutdown();
    // Shutdown did not wait for the answer: the request is still parked in the server.
    EXPECT_EQ(server.left(), 0);
    // The worker has stopped, yet the status can still be read after shutdown.
    EXPECT_FALSE(analytics.deliveryStatus()->running);
    EXPECT_EQ(sequenceNumbers(outboxLines(analytics.outboxFile())), (std::vector<int>{1}));

    // Later events are still kept for the next run.
    analytics.customEvent("e2", Json::object());
    // With no worker left, customEvent() itself still adds to the outbox and continues the
    // numbering.
    EXPECT_EQ(sequenceNumbers(outboxLines(analytics.outboxFile())), (std::vector<int>{1, 2}));
}

TEST(AnalyticsDelivery, ShutdownCutsShortARetryWait) {
    // More failures than the test could ever use up, so every request gets a 500.
    EventServer server(1'000'000);
    test::TempDir dir;
    writeSettings(dir, server.endpoint(), 20, 5);
    Log log = quietLog();
    // A wait far longer than the test may run.
    Analytics analytics(log, dir.path(), {.retry = {.firstSeconds = 3600, .longestSeconds = 3600}});
    analytics.initialize();
    analytics.customEvent("e1", Json::object());
    ASSERT_TRUE(eventually([&] { return analytics.deliveryStatus()->failedAttempts >= 1; }));
    analytics.shutdown();
    // Still the single first attempt: shutdown ends the hour-long wait without a last try, and the
    // event stays pending.
    EXPECT_EQ(server.entered(), 1);
    EXPECT_EQ(pending(analytics), 1u);
}

TEST(AnalyticsDelivery, TheEngineServiceStopsWithTheEngine) {
    EventServer server;
    server.hold();
    {
        // The server is declared outside this block so that it outlives the engine and can still
        // be asked about the request afterwards.
        test::HeadlessWorld world(test::HeadlessWorld::Options{.persistentStore = true});
        std::ofstream(world.dataDir() / "analytics.json")
            << Json{{"endpoint", server.endpoint()}, {"timeoutSeconds", 60}}.dump();
        Analytics& analytics = Analytics::of(world.engine());
        analytics.initialize();
        ASSERT_TRUE(analytics.delivering());
        analytics.customEvent("e1", Json::object());
        ASSERT_TRUE(eventually([&] { return server.entered() >= 1; }));
    } // the engine goes, and with it the worker
    // The handler is still waiting, so destroying the engine did not wait out the request or its
    // 60 s timeout.
    EXPECT_EQ(server.left(), 0);
}

namespace {

// `count` events of an earlier run, numbered from 1, as the outbox holds them.
std::string earlierEvents(int count) {
    // Every event ends with a newline, so the size of this text for n events is also the byte
    // offset just after line n.
    std::string text;
    for (int i = 1; i <= count; ++i) text += Json{{"session", "earlier"}, {"seq", i}}.dump() + "\n";
    return text;
}

// A file replaced by a rewritten copy under the same name gets another inode, even when its bytes
// are equal. Comparing inodes therefore catches a rewrite that comparing contents would miss.
ino_t inodeOf(const fs::path& file) {
    // The word struct is needed because stat is also the name of the function called below.
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_ino;
}

} // namespace

TEST(AnalyticsDelivery, DeliveredBatchesMoveAMarkAndLeaveTheOutboxAsItIs) {
    test::TempDir dir;
    const std::string backlog = earlierEvents(100);
    dir.write("analytics-outbox.jsonl", backlog);
    const fs::path outbox = dir.path() / "analytics-outbox.jsonl";
    const fs::path mark = dir.path() / "analytics-outbox.jsonl.delivered";
    const ino_t inode = inodeOf(outbox);
    {
        EventServer server(0, 3); // takes three batches, then fails every request
        writeSettings(dir, server.endpoint(), 10, 5);
        Log log = quietLog();
        Analytics analytics(log, dir.path(), quickRetries());
        analytics.initialize();
        // The server fails only after it has taken its three batches, so the first failure means
        // that 3 x 10 events were delivered and 70 are left.
        ASSERT_TRUE(eventually([&] { return analytics.deliveryStatus()->failedAttempts >= 1; }));
        analytics.shutdown();
        ASSERT_EQ(server.received().size(), 30u);
        EXPECT_EQ(pending(analytics), 70u);
    }
    // Never rewritten: the same file with the same bytes, and the mark after the 30th line.
    EXPECT_EQ(inodeOf(outbox), inode);
    EXPECT_EQ(test::readTextOrEmpty(outbox), backlog);
    EXPECT_EQ(test::readTextOrEmpty(mark), std::to_string(earlierEvents(30).size()) + "\n");

    // The next run sends only what is left, and the outbox ends empty.
    EventServer server;
    writeSettings(dir, server.endpoint(), 10, 5);
    Log log = quietLog();
    Analytics analytics(log, dir.path(), quickRetries());
    analytics.initialize();
    analytics.customEvent("now", Json::object());
    // The 70 events left over plus the new one.
    ASSERT_TRUE(eventually([&] { return server.received().size() >= 71 && pending(analytics) == 0; }));
    analytics.shutdown();
    const auto received = server.received();
    ASSERT_EQ(received.size(), 71u);
    // Delivery resumes right after the mark: index 0 is number 31 and index 69 is number 100, with
    // the new event behind them.
    EXPECT_EQ(received.front()["seq"], 31);
    EXPECT_EQ(received[69]["seq"], 100);
    EXPECT_EQ(received.back()["name"], "now");
    EXPECT_EQ(fs::file_size(outbox), 0u);
    // The mark has to go when the outbox is emptied, as an old offset would point into lines
    // written later.
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST(AnalyticsDelivery, AMarkThatDoesNotFitTheOutboxSendsEverythingAgain) {
    const std::string backlog = earlierEvents(5);
    // The backlog is 5 lines of 30 bytes, 150 in all. The marks include text that is no number, 7,
    // which falls inside the first line, 151, which lies past the end, and a negative number.
    for (const std::string& text : {std::string("junk"), std::string("7\n"), std::to_string(backlog.size() + 1),
                                    std::string("-3"), std::string("")}) {
        SCOPED_TRACE("mark \"" + text + "\"");
        test::TempDir dir;
        dir.write("analytics-outbox.jsonl", backlog);
        dir.write("analytics-outbox.jsonl.delivered", text);
        EventServer server;
        writeSettings(dir, server.endpoint(), 20, 5);
        Log log = quietLog();
        Analytics analytics(log, dir.path(), quickRetries());
        analytics.initialize();
        // An unusable mark makes delivery start from the first line, so events may arrive twice
        // but none is skipped.
        ASSERT_TRUE(eventually([&] { return server.received().size() >= 5 && pending(analytics) == 0; }));
        analytics.shutdown();
        EXPECT_EQ(sequenceNumbers(server.received()), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_TRUE(log.contains("analytics-outbox.jsonl.delivered")) << "the ignored mark is reported";
        EXPECT_FALSE(fs::exists(dir.path() / "analytics-outbox.jsonl.delivered"));
    }
}
