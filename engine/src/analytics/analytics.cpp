/*
 * Records game events as JSON lines and hands each to up to three places: a file in the data
 * folder, a delivery to an endpoint, and a list in memory. initialize() must come first, as it
 * opens the file and starts the delivery if settings for one are found; events before it are
 * dropped with a warning. Both kinds of event go through record(), which adds the common fields.
 * Trouble with the file or the delivery is logged and leaves the other places working.
 */
#include "engine/analytics/analytics.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/engine.hpp"
#include "engine/base/log.hpp"
#include "engine/base/redacted_url.hpp"

namespace eng {

namespace {

constexpr const char* kEventFile = "analytics.jsonl";
constexpr const char* kOutboxFile = "analytics-outbox.jsonl";
constexpr const char* kSettingsFile = "analytics.json";

std::string newSessionId() {
    std::random_device random;
    std::string id;
    // Four numbers of eight hex digits make an id of 32 characters; the ninth char of the buffer
    // holds the terminating zero.
    for (int i = 0; i < 4; ++i) {
        std::array<char, 9> part{};
        std::snprintf(part.data(), part.size(), "%08x", static_cast<unsigned>(random()));
        id += part.data();
    }
    return id;
}

// ISO-8601 UTC with milliseconds, e.g. "2024-05-01T12:00:00.250Z".
std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &parts);
    // Continues right after the seconds and pads to three digits, so 7 ms reads ".007Z".
    std::snprintf(text.data() + length, text.size() - length, ".%03dZ", static_cast<int>(millis));
    return text.data();
}

} // namespace

std::string_view toString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    return "start";
}

Analytics::Analytics(Log& log, std::filesystem::path dataDir, Options options)
    : log_(log), dataDir_(std::move(dataDir)), options_(options), session_(newSessionId()) {}

Analytics::Analytics(Log& log, std::filesystem::path dataDir) : Analytics(log, std::move(dataDir), Options{}) {}

Analytics::Analytics(Engine& engine) : Analytics(engine, Options{}) {}

namespace {
// Turns delivery off when the data folder is in use by another game, so that two runs do not
// deliver from one outbox. A version given by the caller wins over the engine's.
Analytics::Options forEngine(const Engine& engine, Analytics::Options options) {
    if (!engine.dataDir().empty() && !engine.ownsDataFolder()) options.deliver = false;
    if (options.version.empty()) options.version = engine.version();
    return options;
}
} // namespace

Analytics::Analytics(Engine& engine, Options options)
    : Analytics(engine.log(), engine.dataDir(), forEngine(engine, options)) {}

Analytics::~Analytics() { shutdown(); }

// Makes the service on first use but does not initialize it; the caller still has to do that
// before sending events.
Analytics& Analytics::of(Engine& engine) {
    if (Analytics* installed = engine.service<Analytics>()) return *installed;
    auto made = std::make_shared<Analytics>(engine);
    Analytics& ref = *made;
    engine.setService<Analytics>(std::move(made));
    return ref;
}

std::filesystem::path Analytics::eventFile() const { return dataDir_.empty() ? std::filesystem::path() : dataDir_ / kEventFile; }

std::filesystem::path Analytics::outboxFile() const {
    return dataDir_.empty() ? std::filesystem::path() : dataDir_ / kOutboxFile;
}

void Analytics::initialize() {
    if (initialized_) return;
    // Set before anything can fail, so a failed start is not tried again by a second call.
    initialized_ = true;
    if (dataDir_.empty()) return; // memory only

    try {
        std::filesystem::create_directories(dataDir_);
        file_ = LineFile(eventFile());
    } catch (const std::exception& e) {
        // Not the end of the start: delivery is still tried below, without the event file.
        log_.error(std::string("analytics: events are kept in memory only: ") + e.what());
    }

    std::optional<DeliverySettings> settings;
    try {
        settings = readDeliverySettings(dataDir_ / kSettingsFile);
    } catch (const std::exception& e) {
        log_.error(std::string("analytics: no delivery, events go to the file only: ") + e.what());
    }
    // The settings are read even if delivery is turned off, so that the warning appears only where
    // there would have been a delivery.
    if (settings && !options_.deliver) {
        log_.warning("analytics: another game delivers from " + dataDir_.string() +
                     "; the events of this session go to the file only");
        settings.reset();
    }
    if (!settings) {
        if (file_.isOpen()) log_.info("analytics: events go to " + eventFile().string());
        return;
    }
    auto delivery = std::make_unique<AnalyticsDelivery>(*settings, outboxFile(), options_.retry);
    try {
        delivery->start();
        // Kept only once start() has succeeded; a null delivery_ is how the other methods know
        // that there is none.
        delivery_ = std::move(delivery);
        log_.info("analytics: events go to " + (file_.isOpen() ? eventFile().string() + " and to " : std::string()) +
                  redactedUrl(settings->endpoint));
    } catch (const std::exception& e) {
        log_.error(std::string("analytics: no delivery, events go to the file only: ") + e.what());
    }
    passOnNotes();
}

void Analytics::progressionEvent(ProgressionStatus status, std::string progression) {
    nlohmann::ordered_json event;
    event["type"] = "progression";
    event["status"] = toString(status);
    event["progression"] = std::move(progression);
    record(std::move(event));
}

void Analytics::customEvent(std::string name, nlohmann::ordered_json parameters) {
    // Leaving out the parameters is allowed and records an empty object; an array, a number or a
    // string drops the event.
    if (parameters.is_null()) parameters = nlohmann::ordered_json::object();
    if (name.empty() || !parameters.is_object()) {
        log_.warning("analytics: custom event '" + name + "' dropped: it needs a name and parameters as an object");
        return;
    }
    nlohmann::ordered_json event;
    event["type"] = "custom";
    event["name"] = std::move(name);
    event["parameters"] = std::move(parameters);
    record(std::move(event));
}

void Analytics::record(nlohmann::ordered_json body) {
    passOnNotes();
    if (!initialized_) {
        log_.warning("analytics: event dropped, analytics is not initialized yet: " +
                     body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        return;
    }
    nlohmann::ordered_json event;
    event["time"] = utcNow();
    event["session"] = session_;
    if (!options_.version.empty()) event["version"] = options_.version;
    // Counts recorded events only, so those dropped before initialize() leave no gap. A gap in the
    // file points to a line that could not be written.
    event["seq"] = ++sequence_;
    // The object keeps the order of insertion, so the common fields lead each line. The game's own
    // parameters sit one level down under "parameters" and cannot overwrite them.
    for (auto& [key, value] : body.items()) event[key] = std::move(value);
    // Text that is not UTF-8 is replaced rather than lost with the whole event.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    if (file_.isOpen()) {
        try {
            file_.append(line);
            fileFailing_ = false;
        } catch (const std::system_error& e) {
            // Logs the first failure of a run and stays quiet until a write succeeds again, so a
            // full disk does not add an error for each event. The event still goes on to the
            // delivery and to memory.
            if (!fileFailing_) log_.error(std::string("analytics: ") + e.what());
            fileFailing_ = true;
        }
    }
    if (delivery_) delivery_->add(line);
    events_.push_back(std::move(event));
}

void Analytics::shutdown() {
    if (!delivery_) return;
    // Stopping comes before the notes are taken, so that those it leaves are logged too. The
    // delivery object stays, so deliveryStatus() still answers, and the destructor calls stop() a
    // second time after an explicit shutdown.
    delivery_->stop();
    passOnNotes();
}

std::optional<DeliveryStatus> Analytics::deliveryStatus() {
    passOnNotes();
    if (!delivery_) return std::nullopt;
    return delivery_->status();
}

// The delivery's notes wait there until taken, and reach the log on the thread that calls into
// this class. They are therefore collected at each event, status query and shutdown.
void Analytics::passOnNotes() {
    if (!delivery_) return;
    for (const auto& line : delivery_->takeNotes()) log_.write(line.level, line.message);
}

} // namespace eng
