// Downloads from a loopback server started by each test, polled as a routine would.
#include "engine/platform/web_request.hpp"

#include "common/loopback_server.hpp"

#include <gtest/gtest.h>

using eng::WebLimits;
using eng::WebRequest;
using test::LoopbackServer;

namespace {

// Polls until done, as the frame loop does for a waiting routine (bounded against hangs).
void pollUntilDone(WebRequest& request) {
    // A fatal assertion needs a function that returns void, and it leaves only this helper: after
    // a timeout the calling test carries on with its own checks.
    ASSERT_TRUE(test::eventually([&] {
        request.poll();
        return request.isDone();
    })) << request.url();
}

// Small enough that a stalled answer fails in half a second and a body of 1001 bytes is already
// too large. The sizes in the failure table depend on this cap.
WebLimits quickLimits() {
    WebLimits limits;
    limits.connectSeconds = 2;
    limits.totalSeconds = 0.5;
    limits.maxBytes = 1000;
    return limits;
}

} // namespace

TEST(WebRequest, DeliversTheBodyAsTextAndBytes) {
    LoopbackServer server;
    server.serve("/descriptor.json", std::string("{\"Version\": 3}"));
    auto request = WebRequest::get(server.url("/descriptor.json"), quickLimits());
    EXPECT_FALSE(request->isDone()); // nothing happens until polled
    pollUntilDone(*request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "{\"Version\": 3}");
    EXPECT_EQ(request->bytes().size(), 14u);

    // As headless runs set it: one poll ends the transfer, so runs repeat frame for frame.
    WebLimits waiting = quickLimits();
    waiting.finishInFirstPoll = true;
    auto waited = WebRequest::get(server.url("/descriptor.json"), waiting);
    waited->poll();
    ASSERT_TRUE(waited->isDone());
    EXPECT_EQ(waited->text(), "{\"Version\": 3}");
}

TEST(WebRequest, HostileOrFailingAnswersEndWithAnErrorAndNoBody) {
    struct Case {
        const char* name;
        LoopbackServer::Answer answer;
        std::size_t bodySize;
        const char* errorFragment;
    };
    // The dropped body stays under the cap at 800 bytes, so its error can come only from the lost
    // connection. The unsized answer announces no length, so the cap has to be noticed while bytes
    // arrive.
    const Case cases[] = {
        {"not found", LoopbackServer::Answer::NotFound, 10, "404"},
        {"stall", LoopbackServer::Answer::Stall, 10, "timed out"},
        {"dropped mid-body", LoopbackServer::Answer::DropMidBody, 800, "closed"},
        {"over the cap, length announced", LoopbackServer::Answer::Body, 1001, "larger than 1000 bytes"},
        {"over the cap, length not announced", LoopbackServer::Answer::Unsized, 5000, "larger than 1000 bytes"},
    };
    LoopbackServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the array becomes its path, /0 to /4. This works only because c is a
        // reference into the array and not a copy.
        const std::string path = "/" + std::to_string(&c - cases);
        server.serve(path, std::string(c.bodySize, 'x'), c.answer);
        auto request = WebRequest::get(server.url(path), quickLimits());
        pollUntilDone(*request);
        EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << request->error();
        // Bytes that arrived before the failure must not be handed out as if they were a whole
        // body.
        EXPECT_TRUE(request->bytes().empty());
    }
}

TEST(WebRequest, OnlyWebAddressesAreFetched) {
    LoopbackServer server;
    // The last three have an accepted scheme and are still refused: two name no host and one
    // contains a space.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/no-scheme", "",
                             "http://", "https:///etc/passwd", "http://127.0.0.1/a b"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::get(url, quickLimits());
        // Refused on creation, without a single poll.
        EXPECT_TRUE(request->isDone());
        EXPECT_NE(request->error().find("only http and https"), std::string::npos) << request->error();
    }
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST(WebRequest, NothingListeningIsAConnectionError) {
    auto request = WebRequest::get(test::closedLoopbackUrl("/descriptor.json"), quickLimits());
    pollUntilDone(*request);
    // Only the presence of an error is checked, not its wording.
    EXPECT_FALSE(request->error().empty());
}
