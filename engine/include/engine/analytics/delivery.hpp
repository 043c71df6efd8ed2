#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/line_file.hpp"
#include "engine/base/log.hpp"

namespace eng {

// Where and how analytics events are sent, read from "analytics.json" in the data folder:
//   {"endpoint": "http://host:port/path", "batchSize": 20, "timeoutSeconds": 5}
struct DeliverySettings {
    std::string endpoint;        // http:// or https:// address the batches are POSTed to
    int batchSize = 20;          // events per request, 1..1000
    double timeoutSeconds = 5.0; // limit for connecting and for a whole request, real seconds
};

// The settings in `file`; none when there is no such file. Throws std::runtime_error, naming
// the file, when it cannot be read or does not fit (unknown key, wrong type, other scheme).
std::optional<DeliverySettings> readDeliverySettings(const std::filesystem::path& file);

// Waits between failed deliveries: the first, then doubling up to the longest.
struct RetryPolicy {
    double firstSeconds = 1.0;    // real seconds
    double longestSeconds = 60.0; // real seconds
};

// One HTTP POST of a JSON body at a time, through libcurl, without signals and with the
// given limits. A stop request cuts a request short at once.
class HttpPoster {
public:
    struct Result {
        bool delivered = false; // the server answered 2xx
        bool stopped = false;   // cut short by the stop request
        std::string problem;    // why not delivered, e.g. "HTTP 500" or a libcurl message
    };

    HttpPoster();
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    Result post(const std::string& url, const std::string& jsonBody, double timeoutSeconds, std::stop_token stop);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct DeliveryStatus {
    std::size_t pending = 0;          // events in the outbox, not yet delivered
    std::uint64_t delivered = 0;      // events delivered this run
    std::uint64_t failedAttempts = 0; // requests that failed this run
    std::string lastProblem;          // of the last failed request
    bool running = false;             // the worker thread is on
};

// Sends event lines to the endpoint from a worker thread. Each line is first appended to the
// outbox file, which only grows while the game runs; beside it "<outbox>.delivered" holds how
// many of its bytes the endpoint has taken, so a delivered batch costs one small write, not a
// rewrite of the backlog. The outbox is emptied once everything in it is delivered, and
// compacted when a run starts; what earlier runs left there goes out first. The mark is put
// back before the outbox shrinks, so a crash at any moment may send an event twice but
// never loses one: delivery is at least once, and a collector drops repeats by the events'
// ("session", "seq") pair. Failed requests are retried after the RetryPolicy waits; the caller never waits
// for the network. All members are called from one thread (the main one); the worker keeps
// its log lines until takeNotes().
class AnalyticsDelivery {
public:
    AnalyticsDelivery(DeliverySettings settings, std::filesystem::path outbox, RetryPolicy retry);
    ~AnalyticsDelivery(); // stop()
    AnalyticsDelivery(const AnalyticsDelivery&) = delete;
    AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

    // Takes up what the outbox holds (dropping unreadable lines) and starts the worker.
    // Throws std::system_error when the outbox cannot be read or opened.
    void start();
    // Queues one event line (a JSON object on one line).
    void add(std::string line);
    // Ends the worker: a request already on its way is given up to kLastBatchSeconds (at most
    // its own time-out) to be answered, then cut short, as is a wait; no new one starts.
    // Undelivered lines stay in the outbox for the next run.
    void stop();
    static constexpr double kLastBatchSeconds = 2.0;

    std::vector<LogLine> takeNotes();
    DeliveryStatus status() const;
    const DeliverySettings& settings() const { return settings_; }
    const std::filesystem::path& outbox() const { return outboxFile_; }

private:
    void run(std::stop_token stop);
    void removeDelivered(std::size_t count);
    void writeMark(std::uint64_t deliveredBytes);
    void note(LogLevel level, std::string message); // with mutex_ held

    struct Pending {
        std::string line;
        std::uint64_t end = 0; // the outbox's size just after this line; 0 when it is not in the file
    };

    const DeliverySettings settings_;
    const std::filesystem::path outboxFile_;
    const std::filesystem::path markFile_;
    const RetryPolicy retry_;
    HttpPoster poster_;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Pending> pending_; // the undelivered lines, oldest first, as in the outbox
    bool closing_ = false;        // stop() has begun: no new request
    bool posting_ = false;        // a request is on its way
    LineFile outbox_;
    bool outboxFailing_ = false;
    // Used by start() and then by the worker only.
    bool markFailing_ = false;
    std::uint64_t mark_ = 0; // delivered bytes as last written to markFile_
    std::vector<LogLine> notes_;
    DeliveryStatus status_;

    std::jthread worker_; // last: stops and joins before the members it uses go
};

} // namespace eng
