#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib { class Server; }

namespace test {

// Polls `condition` until it holds, giving up after `limit` (a bound against hangs, not a
// measurement).
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10));

// An HTTP server on 127.0.0.1 for one test, answering GETs of the paths it is given, each
// in one of the ways a real or a hostile server answers. Requests are counted per path.
class LoopbackServer {
public:
    enum class Answer {
        Body,       // 200 with the body
        NotFound,   // 404
        Stall,      // headers never come (until the server ends, at most 10 s)
        DropMidBody, // announces the body's length, sends half, closes the connection
        Unsized,    // the body in chunks without an announced length
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void serve(const std::string& path, std::string body, Answer answer = Answer::Body);
    void serve(const std::string& path, const std::vector<std::uint8_t>& body, Answer answer = Answer::Body);
    std::string url(const std::string& path) const;
    int requests(const std::string& path) const;
    int totalRequests() const;

private:
    struct Route {
        std::string body;
        Answer answer = Answer::Body;
    };
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
};

// An address on 127.0.0.1 where nothing listens (the port was bound once and freed).
std::string closedLoopbackUrl(const std::string& path);

} // namespace test
