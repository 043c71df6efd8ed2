#include "engine/platform/ping.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/engine.hpp"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollSliceMs = 50; // how often a probe looks whether it should stop

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

int elapsedMs(Clock::time_point since) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Waits for `events` on the socket until the deadline or a stop; true when they came.
bool waitFor(const Socket& socket, short events, Clock::time_point deadline, const std::stop_token& stop) {
    while (!stop.stop_requested() && Clock::now() < deadline) {
        pollfd p{socket.fd(), events, 0};
        const int ready = ::poll(&p, 1, kPollSliceMs);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

std::uint16_t checksum(const unsigned char* data, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (length % 2) sum += static_cast<std::uint32_t>(data[length - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum));
}

enum class Outcome { Answered, NoAnswer, Unavailable };

// ICMP echo on a datagram socket; Unavailable when the system does not allow such sockets.
Outcome icmpEcho(const sockaddr_in& target, Clock::time_point deadline, const std::stop_token& stop, int& ms) {
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!socket.valid()) return Outcome::Unavailable;
    unsigned char packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[7] = 1; // sequence 1; the kernel sets the identifier
    const std::uint16_t sum = checksum(packet, sizeof packet);
    std::memcpy(packet + 2, &sum, 2);
    const auto sent = Clock::now();
    if (::sendto(socket.fd(), packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
        return Outcome::NoAnswer;
    while (waitFor(socket, POLLIN, deadline, stop)) {
        unsigned char reply[1500];
        const ssize_t got = ::recv(socket.fd(), reply, sizeof reply, 0);
        if (got >= 8 && reply[0] == ICMP_ECHOREPLY) {
            ms = elapsedMs(sent);
            return Outcome::Answered;
        }
        if (got < 0 && errno != EINTR && errno != EAGAIN) return Outcome::NoAnswer;
    }
    return Outcome::NoAnswer;
}

// The time until a TCP connection is accepted or refused.
Outcome tcpConnect(sockaddr_in target, int port, Clock::time_point deadline, const std::stop_token& stop, int& ms) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return Outcome::NoAnswer;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    const auto sent = Clock::now();
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        ms = elapsedMs(sent);
        return Outcome::Answered;
    }
    if (errno == ECONNREFUSED) {
        ms = elapsedMs(sent);
        return Outcome::Answered;
    }
    if (errno != EINPROGRESS || !waitFor(socket, POLLOUT, deadline, stop)) return Outcome::NoAnswer;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0 && error != ECONNREFUSED) return Outcome::NoAnswer;
    ms = elapsedMs(sent);
    return Outcome::Answered;
}

// A ping measured by a probe thread of its own, stopped when the ping is dropped.
class SystemPing : public Ping {
public:
    SystemPing(std::string ip, PingService::Settings settings) : Ping(std::move(ip)) {
        probe_ = std::jthread([this, settings](std::stop_token stop) { measure(settings, stop); });
    }
    ~SystemPing() override {
        probe_.request_stop();
        if (probe_.joinable()) probe_.join();
    }

private:
    void measure(PingService::Settings settings, const std::stop_token& stop) {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        if (::inet_pton(AF_INET, ip().c_str(), &target.sin_addr) != 1) return; // not an address: no answer
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(settings.giveUpSeconds * 1000));
        int ms = 0;
        Outcome outcome = icmpEcho(target, deadline, stop, ms);
        if (outcome == Outcome::Unavailable) outcome = tcpConnect(target, settings.tcpPort, deadline, stop, ms);
        if (outcome == Outcome::Answered) finish(ms);
    }

    std::jthread probe_;
};

} // namespace

void Ping::finish(int milliseconds) {
    if (done_.load(std::memory_order_relaxed)) return;
    time_.store(milliseconds, std::memory_order_relaxed);
    done_.store(true, std::memory_order_release);
}

PingService& PingService::of(Engine& engine) {
    if (PingService* installed = engine.service<PingService>()) return *installed;
    auto made = std::make_shared<PingService>();
    PingService& ref = *made;
    engine.setService<PingService>(std::move(made));
    return ref;
}

std::shared_ptr<Ping> PingService::send(const std::string& ip) { return std::make_shared<SystemPing>(ip, settings_); }

} // namespace eng
