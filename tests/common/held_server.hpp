#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace test {

// An HTTP server on 127.0.0.1 that has stalled: it accepts every connection and answers none
// until `releaseWhen`'s condition holds, then answers each held connection (and any later one)
// with 200 and the body. It tells how many connections the client gave up while they were held.
// It ends by itself after `life` at the latest, so a test against it is bounded.
class HeldServer {
public:
    explicit HeldServer(std::chrono::seconds life = std::chrono::seconds(120));
    ~HeldServer();
    HeldServer(const HeldServer&) = delete;
    HeldServer& operator=(const HeldServer&) = delete;

    // The condition is polled from the server's thread; set it before the client connects.
    void releaseWhen(std::function<bool()> condition, std::string body);
    std::string url(const std::string& path) const;

    struct Counts {
        int accepted = 0;
        int givenUp = 0;         // closed by the client before any answer
        int acceptedAtRelease = 0; // accepted when the condition came to hold
        int heldAtRelease = 0;     // of those, still open and waiting then
        bool released = false;
    };
    Counts counts() const;

private:
    void serve(std::chrono::steady_clock::time_point end);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::function<bool()> condition_;
    std::string body_;
    Counts counts_;
    std::thread thread_;
};

} // namespace test
