#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace eng {

class Engine;

// One echo to an IPv4 address, answered on another thread and polled from the main thread.
// A ping that gets no answer never finishes: its caller decides how long to wait.
class Ping {
public:
    explicit Ping(std::string ip) : ip_(std::move(ip)) {}
    virtual ~Ping() = default;
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return ip_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    int time() const { return isDone() ? time_.load(std::memory_order_relaxed) : -1; } // answer time, whole milliseconds

    // The answer came after `milliseconds`; callable from any thread, once.
    void finish(int milliseconds);

private:
    const std::string ip_;
    std::atomic<int> time_{-1};
    std::atomic<bool> done_{false};
};

// Sends pings: an ICMP echo through an unprivileged datagram socket where the system allows
// it, otherwise the time a TCP connection to the address takes to be accepted or refused
// (either is an answer from the host). Tests install a source of their own.
class PingService {
public:
    struct Settings {
        int tcpPort = 53;            // the port the TCP measure connects to
        double giveUpSeconds = 10.0; // real seconds after which a probe stops waiting for an answer
    };

    PingService() = default;
    explicit PingService(Settings settings) : settings_(settings) {}
    virtual ~PingService() = default;

    // The engine's ping service, installed with the defaults on first use.
    static PingService& of(Engine& engine);

    virtual std::shared_ptr<Ping> send(const std::string& ip);
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
};

} // namespace eng
