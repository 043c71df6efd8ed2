#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog { class logger; }

namespace eng {

enum class LogLevel { Information, Warning, Error };

std::string_view toString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string message;
};

// The host's diagnostic log: plain text lines with a level, written to stderr and, when a
// data folder is given, to "skyshift.log" in it. Every line is also kept in memory so that
// the headless dump and the tests can read what was logged.
class Log {
public:
    struct Options {
        bool toStderr = true;
        std::filesystem::path file; // empty: no log file
    };

    Log();  // stderr only
    explicit Log(Options options);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view message);
    void warning(std::string_view message);
    void error(std::string_view message);
    void write(LogLevel level, std::string_view message);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::shared_ptr<spdlog::logger> logger_;
    std::vector<LogLine> lines_;
};

} // namespace eng
