// The game delivering its analytics to an endpoint on 127.0.0.1 started by the test: a quit
// right after an event lets the batch on its way be answered, so the next launch does not send
// it again, and the endpoint's credentials and tokens never reach the log.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/loopback_server.hpp"
#include "common/run_binary.hpp"
#include "common/text_files.hpp"

using nlohmann::json;

namespace {

// Takes batches of events at /events, answering each after `delay`.
class SlowCollector {
public:
    // The route is registered before the port is bound, and the constructor waits until the server
    // runs, so a game launched afterwards finds the endpoint open. The handler keeps `this`, so
    // the collector must stay where it was built.
    explicit SlowCollector(std::chrono::milliseconds delay) {
        server_.Post("/events", [this, delay](const httplib::Request& request, httplib::Response& response) {
            // Sleeping before the lock is taken leaves received() and answered() free to be called
            // while a request is held back.
            std::this_thread::sleep_for(delay);
            std::lock_guard lock(mutex_);
            // The body must be a JSON array, one element per event. A body that does not parse
            // throws here, before answered_ goes up.
            for (const auto& event : json::parse(request.body)) received_.push_back(event);
            ++answered_;
            response.status = 204;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until the server is stopped, hence the thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        EXPECT_TRUE(test::eventually([&] { return server_.is_running(); }));
    }
    ~SlowCollector() {
        // Stopping comes first: it makes listen_after_bind() return, without which join() would
        // wait forever.
        server_.stop();
        thread_.join();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    std::vector<json> received() const {
        // The copy is made under the lock because the handler may be appending on a server thread.
        std::lock_guard lock(mutex_);
        return received_;
    }
    int answered() const {
        std::lock_guard lock(mutex_);
        return answered_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<json> received_;
    int answered_ = 0;
};

// The caller owns the data directory, so two launches given the same one share its outbox. The
// dump goes to standard output, where callers parse it from run.out.
test::ProcessResult playBriefly(const test::TempDir& data, int frames) {
    return test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.path().string(), "--scene", "For AI Testing",
                              "--set", "Mode=CareerMode", "--frames", std::to_string(frames), "--dump", "-"});
}

} // namespace

TEST(AnalyticsEndpointTest, AQuitRightAfterAnEventDoesNotLeaveItToBeSentAgain) {
    // The 300 ms answer is still outstanding when a three-frame run quits, and the 5 s timeout
    // leaves ample room to wait for it.
    SlowCollector collector(std::chrono::milliseconds(300));
    const test::TempDir data;
    data.write("analytics.json", json{{"endpoint", collector.endpoint()}, {"timeoutSeconds", 5}}.dump());

    std::vector<json> sent;
    for (int launch = 0; launch < 2; ++launch) {
        const auto run = playBriefly(data, 3); // quits a few milliseconds after the level's start event
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json events = json::parse(run.out)["analytics"];
        ASSERT_FALSE(events.empty());
        sent.insert(sent.end(), events.begin(), events.end());
    }
    // Whatever the last launch left in its outbox waits for the next one; nothing arrives twice.
    const int answered = collector.answered();
    // Waiting 400 ms outlasts the collector's 300 ms delay, so a request still being held would
    // finish meanwhile and raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(collector.answered(), answered) << "no request was left running in the collector";
    std::map<std::pair<std::string, int>, int> arrivals;
    for (const auto& event : collector.received()) ++arrivals[{event["session"], event["seq"]}];
    for (const auto& [key, count] : arrivals) EXPECT_EQ(count, 1) << key.first << " #" << key.second << " arrived twice";
    ASSERT_FALSE(arrivals.empty());
    // Events were appended launch by launch, so the front one belongs to the first launch.
    const auto& first = sent.front();
    EXPECT_TRUE(arrivals.contains({first["session"], first["seq"]})) << "the first launch's events were delivered";
    const std::string outbox = test::readTextOrEmpty(data.path() / "analytics-outbox.jsonl");
    // Just the first session has to be gone from the outbox; the second launch may still have
    // events of its own there.
    EXPECT_EQ(outbox.find(first["session"].get<std::string>()), std::string::npos) << outbox;
}

TEST(AnalyticsEndpointTest, TheEndpointsCredentialsAndTokensNeverReachTheLog) {
    const test::TempDir data;
    const std::string closed = test::closedLoopbackUrl("/events"); // "http://127.0.0.1:PORT/events"
    // The scheme is cut off so that the user name and password can be put between it and the host.
    const std::string hostAndPath = closed.substr(std::string("http://").size());
    data.write("analytics.json",
               json{{"endpoint", "http://player:hunter2@" + hostAndPath + "?token=s3cr3tT0ken&key=k3yV4lue#sig=fr4gS1g"},
                    {"timeoutSeconds", 1}}
                   .dump());
    const auto run = playBriefly(data, 30);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = test::readTextOrEmpty(data.path() / "skyshift.log");
    for (const char* secret : {"hunter2", "player:", "s3cr3tT0ken", "k3yV4lue", "fr4gS1g"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the log file";
        EXPECT_EQ(run.err.find(secret), std::string::npos) << secret << " on stderr";
        EXPECT_EQ(run.out.find(secret), std::string::npos) << secret << " in the dump";
    }
    // The masked address has to be there, with host, path and parameter names readable; otherwise
    // an empty log would pass the checks above.
    EXPECT_NE(log.find("and to http://***@" + hostAndPath + "?token=***&key=***#sig=***"), std::string::npos) << log;
}
