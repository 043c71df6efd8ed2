#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/delivery.hpp"
#include "engine/analytics/line_file.hpp"

namespace eng {

class Engine;
class Log;

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view toString(ProgressionStatus status); // "start", "complete", "fail"

// The game's analytics: progression and custom events, each one JSON object on one line of
// "analytics.jsonl" in the data folder (memory only without one), for example
//   {"time": "2024-05-01T12:00:00.250Z", "session": "<random per run>", "seq": 1,
//    "type": "progression", "status": "start", "progression": "Mode CareerMode Level 3"}
//   {..., "type": "custom", "name": "level_fail_report", "parameters": {...}}
// When "analytics.json" in the data folder names an endpoint (see DeliverySettings) the
// events also go through an outbox to that endpoint, from a worker thread.
//
// Events sent before initialize() are dropped with a warning. Every member is called from
// the main thread; what the delivery worker has to report reaches the log at the next call.
class Analytics {
public:
    struct Options {
        RetryPolicy retry; // waits after failed deliveries
        bool deliver = true; // false: the outbox belongs to another game on the same data folder
        std::string version{}; // carried by every event of the session; empty: left out
    };

    Analytics(Log& log, std::filesystem::path dataDir, Options options);
    Analytics(Log& log, std::filesystem::path dataDir);
    explicit Analytics(Engine& engine); // on the engine's log and data folder
    Analytics(Engine& engine, Options options);
    ~Analytics(); // shutdown()
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The engine's analytics service, made with the defaults and installed on first use.
    static Analytics& of(Engine& engine);

    // Opens the event file, reads the delivery settings and starts delivery. Only the first
    // call does anything.
    void initialize();
    bool isInitialized() const { return initialized_; }

    void progressionEvent(ProgressionStatus status, std::string progression);
    // `parameters` is an object (null counts as empty); its keys keep their order.
    void customEvent(std::string name, nlohmann::ordered_json parameters);

    // Stops delivery: a request on its way has a moment to be answered, then it is cut short,
    // as is a retry wait. Later events still go to the file and the outbox, for the next run
    // to deliver.
    void shutdown();

    // The events of this run, as written.
    const std::vector<nlohmann::ordered_json>& events() const { return events_; }
    const std::string& session() const { return session_; }
    std::filesystem::path eventFile() const;  // empty without a data folder
    std::filesystem::path outboxFile() const; // empty without a data folder
    bool delivering() const { return delivery_ != nullptr; }
    std::optional<DeliveryStatus> deliveryStatus(); // none without delivery

private:
    void record(nlohmann::ordered_json event);
    void passOnNotes();

    Log& log_;
    std::filesystem::path dataDir_;
    Options options_;
    bool initialized_ = false;
    std::string session_;
    std::uint64_t sequence_ = 0;
    std::vector<nlohmann::ordered_json> events_;
    LineFile file_;
    bool fileFailing_ = false;
    std::unique_ptr<AnalyticsDelivery> delivery_;
};

} // namespace eng
