/*
 * Answers HTTP requests on a background thread while the test's thread adds routes and reads
 * counts; one mutex guards the routes, the counts and the ending flag. A request is counted, its
 * route copied under the lock, and the reply built from the copy after the lock is released.
 * Stalled requests sleep on a condition variable, which the destructor signals before it stops the
 * server and joins the thread.
 */
#include "common/loopback_server.hpp"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns at once, even
    // with a limit of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Route route;
        {
            std::unique_lock lock(mutex_);
            // Counted before the lookup, so requests for unknown paths show up in the totals too.
            ++counts_[request.path];
            auto it = routes_.find(request.path);
            if (it == routes_.end()) {
                response.status = 404;
                return;
            }
            route = it->second;
            if (route.answer == Answer::Stall) {
                // Waiting releases the mutex, so other requests and serve go on meanwhile. The
                // predicate covers an ending flagged before the wait began.
                ending_.wait_for(lock, std::chrono::seconds(10), [&] { return ended_; });
                response.status = 503;
                return;
            }
        }
        switch (route.answer) {
        case Answer::Body: response.set_content(route.body, "application/octet-stream"); break;
        case Answer::NotFound: response.status = 404; break;
        case Answer::Stall: break;
        case Answer::DropMidBody: {
            // A body of 10 bytes is announced as 10; the first call sends 5, and the second
            // arrives at offset 5 and returns false.
            const std::size_t half = route.body.size() / 2;
            response.set_content_provider(route.body.size(), "application/octet-stream",
                                          [body = route.body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset >= half) return false; // cuts the connection
                                              sink.write(body.data(), half);
                                              return true;
                                          });
            break;
        }
        case Answer::Unsized:
            response.set_chunked_content_provider("application/octet-stream", [body = route.body](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= body.size()) {
                    sink.done();
                    return true;
                }
                // Sends at most 4096 bytes a call: 10000 bytes go out as 4096, 4096 and 1808.
                sink.write(body.data() + offset, std::min<std::size_t>(4096, body.size() - offset));
                return true;
            });
            break;
        }
    });
    // Binding before the thread starts means port_ is known and no longer changes when url reads
    // it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    EXPECT_TRUE(eventually([&] { return server_->is_running(); }));
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the lock so that a handler about to sleep cannot miss the wake-up; without it
        // the join could take the full 10 seconds.
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ending_.notify_all();
    server_->stop();
    thread_.join();
}

void LoopbackServer::serve(const std::string& path, std::string body, Answer answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = Route{std::move(body), answer};
}

void LoopbackServer::serve(const std::string& path, const std::vector<std::uint8_t>& body, Answer answer) {
    serve(path, std::string(body.begin(), body.end()), answer);
}

std::string LoopbackServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

int LoopbackServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    // Uses find, as operator[] would add an entry and does not work on a const map.
    return it == counts_.end() ? 0 : it->second;
}

int LoopbackServer::totalRequests() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : counts_) total += count;
    return total;
}

std::string closedLoopbackUrl(const std::string& path) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname then reads back in network
    // byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe); // never listened: connections to it are refused
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

} // namespace test
