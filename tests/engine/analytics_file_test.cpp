/*
 * Checks what the analytics service records on disk and in memory, and how it reads its delivery
 * settings. Most tests give a log and a temporary folder to an Analytics object, initialize it,
 * send events and read analytics.jsonl back as one JSON object per line. They look at the file
 * while the object is still alive, since an event has to be on disk once the sending call returns.
 * Events sent before initialize() are dropped, so that call comes first. The settings tests add an
 * analytics.json that decides whether events are also delivered.
 */
#include "engine/analytics/analytics.hpp"

#include "common/headless_world.hpp"
#include "common/text_files.hpp"
#include "engine/base/log.hpp"

#include <gtest/gtest.h>

#include "common/killed_child.hpp"

#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::Analytics;
using eng::Log;
using eng::LogLevel;
using eng::ProgressionStatus;
using Json = nlohmann::ordered_json;

namespace {

// Keeps test output free of the warnings and errors that some tests provoke on purpose; they are
// counted through the log object instead.
Log silentLog() { return Log(Log::Options{.toStderr = false, .file = {}}); }


// A final newline adds no empty line, while a last line without one is still returned: "a\n" gives
// one entry and "a\nb" gives two. Torn lines thus stay visible to the callers.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(begin));
            break;
        }
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// ordered_json keeps keys in the order they were written, so comparing this list checks the field
// order as well as the names.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Every line of the file is a whole JSON object and the file ends with a newline.
std::vector<Json> wholeLines(const fs::path& file) {
    const std::string bytes = test::readTextOrEmpty(file);
    // An empty or missing file passes here, so the callers check the number of lines themselves.
    EXPECT_TRUE(bytes.empty() || bytes.back() == '\n') << "torn last line in " << file;
    std::vector<Json> events;
    for (const auto& line : splitLines(bytes)) {
        EXPECT_TRUE(Json::accept(line)) << "not a whole line: " << line.substr(0, 80);
        // A bad line has already been reported above. Leaving it out avoids an exception from
        // parse() and lets the remaining lines be checked.
        if (Json::accept(line)) events.push_back(Json::parse(line));
    }
    return events;
}

} // namespace

TEST(AnalyticsFile, WritesOneParseableLinePerEventWithItsFields) {
    test::TempDir dir;
    Log log = silentLog();
    std::string firstSession;
    {
        Analytics analytics(log, dir.path());
        analytics.initialize();
        firstSession = analytics.session();
        analytics.progressionEvent(ProgressionStatus::Start, "Mode CareerMode Level 3");
        analytics.customEvent("level_fail_report", Json{{"LevelNo", "Level 3"}, {"Score", 40}, {"Reason", "Crashed"}});
        analytics.progressionEvent(ProgressionStatus::Fail, "Mode CareerMode Level 3");
        analytics.progressionEvent(ProgressionStatus::Complete, "Mode free Level 1");
        analytics.customEvent("menu_opened", nullptr);

        // Read while the object still exists, so the lines cannot owe their presence to its
        // destructor.
        const auto lines = wholeLines(dir.path() / "analytics.jsonl");
        ASSERT_EQ(lines.size(), 5u);
        // The file and the in-memory list must agree event by event, including the order of
        // fields.
        EXPECT_EQ(lines, analytics.events());
        // UTC time with exactly three digits of milliseconds, such as 2024-01-31T08:05:09.120Z.
        const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            EXPECT_TRUE(std::regex_match(lines[i]["time"].get<std::string>(), iso)) << lines[i]["time"];
            EXPECT_EQ(lines[i]["session"], firstSession);
            // Numbering starts at 1, so the line at index 0 carries 1.
            EXPECT_EQ(lines[i]["seq"], i + 1);
        }
        EXPECT_EQ(keysOf(lines[0]), (std::vector<std::string>{"time", "session", "seq", "type", "status", "progression"}));
        EXPECT_EQ(lines[0]["type"], "progression");
        EXPECT_EQ(lines[0]["status"], "start");
        EXPECT_EQ(lines[0]["progression"], "Mode CareerMode Level 3");
        EXPECT_EQ(lines[2]["status"], "fail");
        EXPECT_EQ(lines[3]["status"], "complete");
        EXPECT_EQ(lines[3]["progression"], "Mode free Level 1");

        EXPECT_EQ(keysOf(lines[1]), (std::vector<std::string>{"time", "session", "seq", "type", "name", "parameters"}));
        EXPECT_EQ(lines[1]["type"], "custom");
        EXPECT_EQ(lines[1]["name"], "level_fail_report");
        EXPECT_EQ(keysOf(lines[1]["parameters"]), (std::vector<std::string>{"LevelNo", "Score", "Reason"}));
        EXPECT_EQ(lines[1]["parameters"]["Score"], 40);
        // Null parameters are stored as an empty object, so a reader finds an object in that field
        // either way.
        EXPECT_EQ(lines[4]["parameters"], Json::object());
    }
    // The next run adds to the same file under a session of its own.
    Analytics next(log, dir.path());
    next.initialize();
    next.progressionEvent(ProgressionStatus::Start, "Mode free Level 2");
    const auto lines = wholeLines(dir.path() / "analytics.jsonl");
    // Five lines of the first run and one of this run: the file is added to, not started over.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[5]["session"], firstSession);
    // Numbers start again with each session, so an event is identified by session and number
    // together.
    EXPECT_EQ(lines[5]["seq"], 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST(AnalyticsFile, EndsATornLastLineBeforeAddingNewOnes) {
    struct Case {
        const char* name;
        std::optional<std::string> before; // file content left by the last run
    };
    const Case cases[] = {
        {"no file yet", std::nullopt},
        {"empty file", ""},
        {"whole lines", "{\"seq\":1}\n{\"seq\":2}\n"},
        {"torn last line", "{\"seq\":1}\n{\"seq\":2,\"ty"},
        {"torn only line", "{\"ti"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir.path() / "analytics.jsonl";
        // No value means that no file is made at all, which differs from the case with an empty
        // file.
        if (c.before) dir.write("analytics.jsonl", *c.before);
        Log log = silentLog();
        Analytics analytics(log, dir.path());
        analytics.initialize();
        analytics.progressionEvent(ProgressionStatus::Start, "Mode free Level 1");
        analytics.customEvent("after_power_cut", Json{{"n", 1}});

        const std::string bytes = test::readTextOrEmpty(file);
        const std::string old = c.before.value_or("");
        ASSERT_EQ(bytes.substr(0, old.size()), old) << "what was there stays as it was";
        std::string added = bytes.substr(old.size());
        // An old file that ends in the middle of a line must first get a newline, or the first new
        // event would be glued to the torn text. After {"ti the added bytes begin with \n, which
        // is removed here so that exactly two event lines remain.
        if (!old.empty() && old.back() != '\n') {
            ASSERT_FALSE(added.empty());
            EXPECT_EQ(added.front(), '\n');
            added.erase(0, 1);
        }
        const auto lines = splitLines(added);
        ASSERT_EQ(lines.size(), 2u) << added;
        EXPECT_EQ(Json::parse(lines[0])["type"], "progression");
        EXPECT_EQ(Json::parse(lines[1])["name"], "after_power_cut");
        // The file must end with a newline again, so that the next run finds no torn line.
        EXPECT_EQ(bytes.back(), '\n');
    }
}

TEST(AnalyticsFile, AKilledProcessLeavesOnlyWholeLines) {
    test::TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    // Lines longer than a stream buffer, so that any buffering shows as lost or torn lines.
    const std::string padding(3000, 'x');
    constexpr int kEvents = 40;
    test::runInKilledChild([&] {
        Log childLog = silentLog();
        Analytics analytics(childLog, dir.path());
        analytics.initialize();
        for (int i = 0; i < kEvents; ++i) analytics.customEvent("crash_probe", Json{{"i", i}, {"padding", padding}});
    });
    // A fatal assertion inside a helper returns from the helper only, so the test has to stop
    // itself here when the child could not be run as planned.
    if (HasFatalFailure()) return;

    const auto lines = wholeLines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kEvents));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Numbers without a gap show that no event was lost, and the full padding shows that no
        // line was cut.
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["parameters"]["padding"], padding);
    }
}

TEST(Analytics, InitializeOnceAndDropEventsSentBeforeIt) {
    test::TempDir dir;
    Log log = silentLog();
    Analytics analytics(log, dir.path());
    EXPECT_FALSE(analytics.isInitialized());
    analytics.customEvent("too_early", Json{{"n", 1}});
    // The event is dropped with one warning that names it, and it does not reach the in-memory
    // list either.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("too_early"));
    EXPECT_TRUE(analytics.events().empty());

    analytics.initialize();
    // Taken after the first initialize(), so whatever that call logged does not count against the
    // second one.
    const std::size_t logged = log.lines().size();
    analytics.initialize();
    EXPECT_TRUE(analytics.isInitialized());
    EXPECT_EQ(log.lines().size(), logged) << "a second initialize logs nothing";

    analytics.progressionEvent(ProgressionStatus::Start, "Mode free Level 1");
    const auto lines = wholeLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u) << "the early event is not written later, the next one once";
    // The dropped event used up no number.
    EXPECT_EQ(lines[0]["seq"], 1);
}

TEST(Analytics, WithoutADataFolderEventsStayInMemory) {
    Log log = silentLog();
    // An empty path stands for having no data folder: there is no event file and no delivery, and
    // this is neither an error nor a warning.
    Analytics analytics(log, {});
    analytics.initialize();
    analytics.customEvent("memory_only", Json{{"n", 1}});
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0]["name"], "memory_only");
    EXPECT_TRUE(analytics.eventFile().empty());
    EXPECT_FALSE(analytics.delivering());
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u);
}

TEST(Analytics, TheEngineServiceIsMadeOnceOnFirstUse) {
    test::HeadlessWorld world;
    // Looking the service up does not create it; the first call of Analytics::of() does, and later
    // calls return the same object.
    EXPECT_EQ(world.engine().service<Analytics>(), nullptr);
    Analytics& first = Analytics::of(world.engine());
    EXPECT_EQ(&Analytics::of(world.engine()), &first);
    EXPECT_EQ(world.engine().service<Analytics>(), &first);
    // Creating the service does not initialize it, so the caller still has to do that before
    // sending events.
    EXPECT_FALSE(first.isInitialized());
}

TEST(AnalyticsSettings, AnUnusableFileIsAnErrorAndEventsGoToTheFileOnly) {
    struct Case {
        const char* name;
        const char* settings; // nullptr: a folder in the file's place
    };
    // Each entry breaks one rule: the file must be a JSON object with an http or https endpoint
    // that names a host, a whole batch size of at least 1 and a timeout above 0. Keys are matched
    // by exact case, so endPoint does not count as endpoint.
    const Case cases[] = {
        {"not JSON", "{\"endpoint\": "},
        {"not an object", "[\"http://127.0.0.1:9/events\"]"},
        {"endpoint missing", "{\"batchSize\": 5}"},
        {"endpoint not text", "{\"endpoint\": 80}"},
        {"other scheme", "{\"endpoint\": \"ftp://127.0.0.1:9/events\"}"},
        {"no host", "{\"endpoint\": \"http:///events\"}"},
        {"batch of none", "{\"endpoint\": \"http://127.0.0.1:9/events\", \"batchSize\": 0}"},
        {"batch not whole", "{\"endpoint\": \"http://127.0.0.1:9/events\", \"batchSize\": 2.5}"},
        {"no time at all", "{\"endpoint\": \"http://127.0.0.1:9/events\", \"timeoutSeconds\": 0}"},
        {"misspelt key", "{\"endPoint\": \"http://127.0.0.1:9/events\"}"},
        {"a folder", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        if (c.settings) dir.write("analytics.json", c.settings);
        else fs::create_directories(dir.path() / "analytics.json");
        Log log = silentLog();
        Analytics analytics(log, dir.path());
        analytics.initialize();
        // One problem gives exactly one error, and the log names the file at fault.
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains("analytics.json"));
        EXPECT_FALSE(analytics.delivering());

        analytics.customEvent("still_recorded", Json{{"n", 1}});
        EXPECT_EQ(wholeLines(dir.path() / "analytics.jsonl").size(), 1u);
        // Without usable settings no outbox is started, so undeliverable events do not pile up
        // there while the event file goes on as usual.
        EXPECT_FALSE(fs::exists(dir.path() / "analytics-outbox.jsonl"));
    }
}

TEST(AnalyticsSettings, ReadsEndpointBatchAndTimeout) {
    test::TempDir dir;
    EXPECT_FALSE(eng::readDeliverySettings(dir.path() / "analytics.json").has_value()) << "no file, no delivery";

    // The scheme is accepted in capitals, and the endpoint is handed back as written rather than
    // in lower case.
    dir.write("analytics.json", R"({"endpoint": "HTTPS://collect.example/v1", "batchSize": 7, "timeoutSeconds": 2.5})");
    const auto given = eng::readDeliverySettings(dir.path() / "analytics.json");
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->endpoint, "HTTPS://collect.example/v1");
    EXPECT_EQ(given->batchSize, 7);
    EXPECT_DOUBLE_EQ(given->timeoutSeconds, 2.5);

    // With only the endpoint given, the batch size falls back to 20 and the timeout to 5 s.
    dir.write("analytics.json", R"({"endpoint": "http://127.0.0.1:9/events"})");
    const auto defaults = eng::readDeliverySettings(dir.path() / "analytics.json");
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->batchSize, 20);
    EXPECT_DOUBLE_EQ(defaults->timeoutSeconds, 5.0);
}
