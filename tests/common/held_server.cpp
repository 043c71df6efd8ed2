/*
 * Holds HTTP connections open without an answer until a condition set by the test comes true. One
 * thread runs everything in a poll loop: it accepts, notices clients that hang up, checks the
 * condition and sends the replies. The test's thread shares the condition, body and counts with it
 * under one mutex, and ends the loop through an atomic flag.
 */
#include "common/held_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace test {

namespace {

struct Connection {
    int fd = -1;
    bool answered = false;
};

void answer(Connection& c, const std::string& body) {
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    std::size_t sent = 0;
    while (sent < reply.size()) {
        // MSG_NOSIGNAL turns a client that has already gone into an error return; without it,
        // SIGPIPE could kill the test process.
        const ssize_t n = ::send(c.fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // The client closes once it has read the answer; closing first could reset it unread.
    ::shutdown(c.fd, SHUT_WR);
    c.answered = true;
}

} // namespace

HeldServer::HeldServer(std::chrono::seconds life) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("no socket for the held server");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at 0, so the system picks a free one and getsockname reads it back for
    // url(). Listening starts before the thread does, so a client may connect as soon as the
    // constructor returns.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("the held server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, end = std::chrono::steady_clock::now() + life] { serve(end); });
}

HeldServer::~HeldServer() {
    // The loop sees the flag after its current pass, whose poll waits at most 10 ms. The listener
    // is closed only after the join because the thread uses it until then.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void HeldServer::releaseWhen(std::function<bool()> condition, std::string body) {
    std::lock_guard lock(mutex_);
    condition_ = std::move(condition);
    body_ = std::move(body);
}

std::string HeldServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

HeldServer::Counts HeldServer::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void HeldServer::serve(std::chrono::steady_clock::time_point end) {
    std::vector<Connection> connections;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        std::vector<pollfd> waiting{{listener_, POLLIN, 0}};
        for (const auto& c : connections) waiting.push_back({c.fd, POLLIN, 0});
        ::poll(waiting.data(), waiting.size(), 10);

        std::lock_guard lock(mutex_);
        const std::size_t polled = waiting.size() - 1; // connections accepted below were not polled yet
        if (waiting[0].revents & POLLIN)
            for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                connections.push_back({fd});
                ++counts_.accepted;
            }
        // Entry 0 of waiting is the listener, so connection i was polled as entry i + 1. Closed
        // ones are only marked here and erased after the loop, which keeps the indices matched.
        for (std::size_t i = 0; i < polled; ++i) {
            Connection& c = connections[i];
            if (!(waiting[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char request[4096];
            const ssize_t n = ::recv(c.fd, request, sizeof request, 0);
            if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR))) continue; // the request itself, read and let be
            // Reaching here means the client closed or the connection failed; after an answer that
            // is the normal end and is not counted.
            if (!c.answered) ++counts_.givenUp;
            ::close(c.fd);
            c.fd = -1;
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
        // The condition runs with the mutex held, so it must not call counts() or releaseWhen().
        // Once it has held it is not asked again, and later connections are answered in the pass
        // that accepts them.
        if (!counts_.released && condition_ && condition_()) {
            counts_.released = true;
            counts_.acceptedAtRelease = counts_.accepted;
            counts_.heldAtRelease = static_cast<int>(connections.size());
        }
        if (counts_.released)
            for (auto& c : connections)
                if (!c.answered) answer(c, body_);
    }
    for (const auto& c : connections) ::close(c.fd);
}

} // namespace test
