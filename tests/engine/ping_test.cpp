/*
 * Tests the ping service against loopback TCP ports and against text that is no address.
 * LoopbackListener supplies a port that accepts connections or, once destroyed, one that refuses
 * them, and waitDone polls a ping until it finishes or a time limit passes.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/ping.hpp"

namespace {

// A TCP listener on a free loopback port, closed when the test ends.
class LoopbackListener {
public:
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the kernel pick a free one; getsockname() below then overwrites
        // this structure with the port chosen. Nothing calls accept(), as the listen backlog is
        // enough for a connection to complete.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

bool waitDone(const eng::Ping& ping, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ping.isDone() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asks once more after the loop, so a ping that finishes during the last sleep still counts.
    return ping.isDone();
}

TEST(Ping, LoopbackAnswersInWholeMillisecondsWhetherAPortListensOrRefuses) {
    LoopbackListener listener;
    int refusedPort = 0;
    {
        // The first listener still holds its port, so this one gets a different port, which is
        // released at the end of the block.
        LoopbackListener closed; // a port that was free a moment ago: connections are refused
        refusedPort = closed.port();
    }
    for (int port : {listener.port(), refusedPort}) {
        SCOPED_TRACE(port);
        eng::PingService service({port, 2.0});
        const auto ping = service.send("127.0.0.1");
        EXPECT_EQ(ping->ip(), "127.0.0.1");
        ASSERT_TRUE(waitDone(*ping, std::chrono::seconds(3)));
        // Zero is a valid time, as loopback can answer in under a millisecond; -1 is what a ping
        // without an answer reports.
        EXPECT_GE(ping->time(), 0);
        EXPECT_LT(ping->time(), 120);
    }
}

TEST(Ping, SomethingThatIsNoAddressNeverAnswers) {
    eng::PingService service({9, 0.2});
    const auto ping = service.send("not an address");
    // Runs for the full 300 ms, because the ping must not become done at all.
    EXPECT_FALSE(waitDone(*ping, std::chrono::milliseconds(300)));
    EXPECT_EQ(ping->time(), -1);
}

} // namespace
