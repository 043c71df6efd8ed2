/*
 * Sends analytics events, one JSON text per line, to a web address in batches, and keeps them on
 * disk until they are delivered. add() appends a line to the outbox file and queues it in memory
 * together with the byte offset where it ends. The worker thread launched by start() posts lines
 * from the front of the queue as one JSON array, then moves the mark, a second file that says how
 * many outbox bytes are already delivered. start() reads both files first, so events left by an
 * earlier run go out before new ones. mutex_ guards the queue, the outbox, the status and the
 * notes, and it is not held during a post.
 */
#include "engine/analytics/delivery.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/redacted_url.hpp"
#include "engine/base/web_address.hpp"

namespace eng {

std::optional<DeliverySettings> readDeliverySettings(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto problem = [&](const std::string& what) { return std::runtime_error(name + ": " + what); };
    std::error_code ec;
    const auto state = std::filesystem::status(file, ec);
    // A missing file means no settings, not an error. This is tested before ec because the library
    // may report a missing file through ec as well.
    if (state.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec) throw problem("cannot be read: " + ec.message());
    if (!std::filesystem::is_regular_file(state)) throw problem("cannot be read: not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw problem("cannot be read");

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw problem(std::string("not valid JSON: ") + e.what());
    }
    if (!document.is_object()) throw problem("expected an object");

    DeliverySettings settings;
    bool hasEndpoint = false;
    for (const auto& [key, value] : document.items()) {
        if (key == "endpoint") {
            if (!value.is_string() || !isWebAddress(value.get<std::string>()))
                throw problem("\"endpoint\" must be an http:// or https:// address");
            settings.endpoint = value.get<std::string>();
            hasEndpoint = true;
        } else if (key == "batchSize") {
            // is_number_integer() goes by how the number is written: 20 passes, while 20.0 is
            // refused.
            if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000)
                throw problem("\"batchSize\" must be a whole number from 1 to 1000");
            settings.batchSize = value.get<int>();
        } else if (key == "timeoutSeconds") {
            // Integers and fractions both pass here, so 30 and 0.5 are accepted and 0 is refused.
            if (!value.is_number() || !(value.get<double>() > 0.0) || value.get<double>() > 120.0)
                throw problem("\"timeoutSeconds\" must be a number of seconds above 0, at most 120");
            settings.timeoutSeconds = value.get<double>();
        } else {
            // One unknown key fails the whole read, so a misspelled optional key is reported
            // rather than quietly ignored.
            throw problem("unknown key \"" + key + "\"");
        }
    }
    if (!hasEndpoint) throw problem("\"endpoint\" is missing");
    return settings;
}

// ---- delivery --------------------------------------------------------------------------

AnalyticsDelivery::AnalyticsDelivery(DeliverySettings settings, std::filesystem::path outbox, RetryPolicy retry)
    : settings_(std::move(settings)), outboxFile_(std::move(outbox)), markFile_(outboxFile_.string() + ".delivered"),
      retry_(retry) {}

AnalyticsDelivery::~AnalyticsDelivery() { stop(); }

namespace {

// A missing file reads as empty text; one that exists but cannot be opened throws.
std::string readWhole(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The delivered-up-to mark: a whole decimal number of bytes; none when absent or unreadable.
std::optional<std::uint64_t> readMark(const std::filesystem::path& file) {
    const std::string text = readWhole(file);
    std::uint64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // replaceLines() ends the mark with a newline, so a single one is taken off: "120\n" gives
    // 120.
    if (last > first && last[-1] == '\n') --last;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars() stops at the first character that is not a digit, so the end is compared too:
    // "12x" gives no mark instead of 12.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

} // namespace

// Loads what earlier runs left, tidies the outbox and only then launches the worker. A failure to
// read or rewrite the files throws before that, so no thread is running afterwards.
void AnalyticsDelivery::start() {
    if (worker_.joinable()) return;
    const std::string contents = readWhole(outboxFile_);
    std::uint64_t delivered = 0;
    bool badMark = false;
    if (std::error_code ec; std::filesystem::exists(markFile_, ec)) {
        // With an outbox of "a\nbb\n", 5 bytes long, the marks 0, 2 and 5 are accepted. A mark of
        // 1 or 6 is bad; delivered then stays 0 and the whole outbox is loaded.
        const auto mark = readMark(markFile_);
        // A mark must end a line of the outbox; anything else means it belongs to another file.
        if (mark && *mark <= contents.size() && (*mark == 0 || contents[*mark - 1] == '\n')) delivered = *mark;
        else badMark = true;
    }

    std::vector<std::string> kept;
    std::size_t keptBytes = 0;
    std::size_t dropped = 0;
    for (std::size_t at = delivered; at < contents.size();) {
        std::size_t newline = contents.find('\n', at);
        // A last line without a newline ends at the end of the file. It is kept if it is complete
        // JSON and dropped if it was cut short.
        if (newline == std::string::npos) newline = contents.size();
        std::string line = contents.substr(at, newline - at);
        at = newline + 1;
        if (nlohmann::json::accept(line)) {
            // Counts the bytes the line takes once it is written with a newline. An outbox holding
            // just "{}" has 2 bytes but counts 3, so it is rewritten below.
            keptBytes += line.size() + 1;
            kept.push_back(std::move(line));
        } else if (!line.empty()) {
            ++dropped;
        }
    }
    // Rewritten unless the file is exactly the kept lines, so that their ends are known.
    if (delivered > 0 || keptBytes != contents.size() || badMark) {
        // The mark goes first: a crash before the outbox is replaced then sends again, never loses.
        writeMark(0);
        replaceLines(outboxFile_, kept);
    }
    // Opened after the rewrite, so that the descriptor refers to the file as it now stands and
    // appends follow the kept lines.
    LineFile file(outboxFile_);

    std::lock_guard lock(mutex_);
    outbox_ = std::move(file);
    if (badMark) note(LogLevel::Warning, "analytics: ignored the unreadable mark " + markFile_.string() +
                                             "; events of " + outboxFile_.string() + " may be sent twice");
    if (dropped > 0)
        note(LogLevel::Warning, "analytics: dropped " + std::to_string(dropped) + " unreadable line(s) of " + outboxFile_.string());
    if (!kept.empty())
        note(LogLevel::Information, "analytics: " + std::to_string(kept.size()) + " event(s) of earlier runs wait in " +
                                        outboxFile_.string());
    // The outbox now holds just the kept lines, so offsets count from its start: lines of 10 and
    // 20 bytes end at 11 and 31.
    std::uint64_t end = 0;
    for (auto& line : kept) {
        end += line.size() + 1;
        pending_.push_back({std::move(line), end});
    }
    status_.running = true;
    worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

// Writing and queueing happen under one lock, so pending_ has the same order as the file. The mark
// relies on this, since it can only describe a delivered front part of the outbox.
void AnalyticsDelivery::add(std::string line) {
    {
        std::lock_guard lock(mutex_);
        // Stays 0 when the append fails, which tells removeDelivered() that the line has no place
        // in the file.
        std::uint64_t end = 0;
        try {
            if (!outbox_.isOpen()) outbox_ = LineFile(outboxFile_);
            end = outbox_.append(line);
            outboxFailing_ = false;
        } catch (const std::system_error& e) {
            // Still sent from memory this run; only a crash before that would lose it.
            if (!outboxFailing_) note(LogLevel::Error, std::string("analytics: ") + e.what());
            outboxFailing_ = true;
        }
        pending_.push_back({std::move(line), end});
    }
    // Notified after the lock is released, so the woken worker does not have to wait for it.
    wake_.notify_one();
}

// Ends delivery within a bounded time. Lines not yet delivered stay in the outbox for the next
// run.
void AnalyticsDelivery::stop() {
    if (!worker_.joinable()) return;
    {
        // A batch on its way gets a moment to be answered, so that a quick quit does not
        // leave it to be sent again by the next run; no new batch starts.
        std::unique_lock lock(mutex_);
        // Ends both the wait for events and the wait between attempts in run().
        closing_ = true;
        wake_.notify_all();
        const double grace = std::min(settings_.timeoutSeconds, kLastBatchSeconds);
        // Returns at once when no batch is on its way.
        wake_.wait_for(lock, std::chrono::duration<double>(grace), [&] { return !posting_; });
    }
    worker_.request_stop();
    // Joined without holding mutex_, because the worker may still need it to finish its round.
    worker_.join();
    std::lock_guard lock(mutex_);
    status_.running = false;
}

// Hands the notes over and leaves the list empty, so each note is returned once.
std::vector<LogLine> AnalyticsDelivery::takeNotes() {
    std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
}

DeliveryStatus AnalyticsDelivery::status() const {
    std::lock_guard lock(mutex_);
    DeliveryStatus status = status_;
    status.pending = pending_.size();
    return status;
}

// Every caller already holds mutex_; this method does not lock.
void AnalyticsDelivery::note(LogLevel level, std::string message) { notes_.push_back({level, std::move(message)}); }

void AnalyticsDelivery::run(std::stop_token stop) {
    using Seconds = std::chrono::duration<double>;
    double wait = retry_.firstSeconds;
    // True from the first failed attempt until the next success, so a long outage gives one
    // warning and one note that delivery works again.
    bool failing = false;
    while (!stop.stop_requested()) {
        std::string body = "[";
        std::size_t count = 0;
        {
            std::unique_lock lock(mutex_);
            // The wait yields false when a stop is requested with nothing queued. closing_ is
            // tested again because it also ends the wait, even with events pending.
            if (!wake_.wait(lock, stop, [&] { return closing_ || !pending_.empty(); }) || closing_) break;
            // Set under the same lock that checked closing_, so stop() either sees this batch and
            // waits for it or keeps it from starting.
            posting_ = true;
            // The lines are copied but stay in pending_. Only this thread removes entries and
            // add() appends at the back, so the first count entries are still this batch after the
            // post.
            count = std::min(pending_.size(), static_cast<std::size_t>(settings_.batchSize));
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) body += ',';
                // Lines are joined as they are: {"a":1} and {"b":2} become [{"a":1},{"b":2}].
                body += pending_[i].line;
            }
        }
        body += ']';

        const HttpPoster::Result result = poster_.post(settings_.endpoint, body, settings_.timeoutSeconds, stop);
        if (result.stopped) break; // stop() no longer waits
        if (result.delivered) {
            // Comes before posting_ is cleared, so that stop() does not go on until the mark has
            // been dealt with. It takes mutex_ itself and so must be called without it.
            removeDelivered(count);
            std::lock_guard lock(mutex_);
            if (failing) note(LogLevel::Information, "analytics: delivery to " + redactedUrl(settings_.endpoint) + " works again");
            posting_ = false;
            wake_.notify_all();
            failing = false;
            wait = retry_.firstSeconds;
            continue;
        }

        std::unique_lock lock(mutex_);
        posting_ = false;
        wake_.notify_all();
        // The batch is still at the front of pending_, so the next round sends the same lines
        // again, perhaps with later ones added.
        ++status_.failedAttempts;
        status_.lastProblem = result.problem;
        if (!failing)
            note(LogLevel::Warning, "analytics: cannot deliver to " + redactedUrl(settings_.endpoint) + " (" + result.problem +
                                        "); the events stay in " + outboxFile_.string() + " and are sent again later");
        failing = true;
        // New events do not end the wait; only the stop request and stop() do.
        wake_.wait_for(lock, stop, Seconds(wait), [&] { return closing_; });
        // With a first wait of 5 and a longest of 60 seconds, the waits are 5, 10, 20, 40, 60 and
        // then 60 again.
        wait = std::min(wait * 2.0, retry_.longestSeconds);
    }
}

void AnalyticsDelivery::removeDelivered(std::size_t count) {
    std::uint64_t deliveredEnd = 0;
    bool empty = false;
    {
        std::lock_guard lock(mutex_);
        // The largest end is taken because a line that never reached the file has end 0: ends of
        // 40 and 0 give 40.
        for (std::size_t i = 0; i < count; ++i) deliveredEnd = std::max(deliveredEnd, pending_[i].end);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
        status_.delivered += count;
        empty = pending_.empty();
    }
    try {
        if (empty) {
            // Everything is out: the outbox empties, the mark first (see the class comment).
            writeMark(0);
            std::lock_guard lock(mutex_);
            // add() may have queued a line since the lock was released. The outbox is then left
            // alone, and the mark just removed is written again below.
            if (pending_.empty()) {
                if (outbox_.isOpen()) outbox_.clear();
                return;
            }
        }
        if (deliveredEnd > mark_) writeMark(deliveredEnd);
    } catch (const std::system_error& e) {
        // The outbox still holds every undelivered line; at worst some go out twice.
        std::lock_guard lock(mutex_);
        if (!markFailing_) note(LogLevel::Error, std::string("analytics: ") + e.what());
        markFailing_ = true;
        return;
    }
    markFailing_ = false;
}

void AnalyticsDelivery::writeMark(std::uint64_t deliveredBytes) {
    // An unchanged value needs no write. Zero is different when a mark file exists, since an
    // earlier run may have left it while mark_ is already 0.
    if (deliveredBytes == mark_ && !(deliveredBytes == 0 && std::filesystem::exists(markFile_))) return;
    // Zero is stored as the absence of the file.
    if (deliveredBytes == 0) {
        std::error_code ec;
        std::filesystem::remove(markFile_, ec);
        if (ec) throw std::system_error(ec, "cannot remove " + markFile_.string());
    } else {
        const std::string text = std::to_string(deliveredBytes);
        replaceLines(markFile_, std::span<const std::string>(&text, 1));
    }
    // Set only after the disk step succeeded, so a failed write is tried again by a later call.
    mark_ = deliveredBytes;
}

} // namespace eng
