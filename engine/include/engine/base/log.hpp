#pragma once

#include <cstddef>
#include <deque>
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
// data folder is given, to "skyshift.log" in it. The file is rotated at a size
// ("skyshift.1.log" is the previous one, and so on). The latest lines are also kept in memory
// so that the headless dump and the tests can read what was logged; older ones drop out there
// (the file keeps them), so a long run does not grow without bound.
class Log {
public:
    struct Options {
        bool toStderr = true;
        std::filesystem::path file;            // empty: no log file
        std::size_t fileBytes = 5 * 1024 * 1024; // rotate the file once it would grow past this
        std::size_t keptFiles = 3;             // rotated files kept besides the current one
        std::size_t memoryLines = 5000;        // lines kept in memory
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

    const std::deque<LogLine>& lines() const { return lines_; } // the latest, oldest first
    std::size_t droppedLines() const { return dropped_; }       // older lines no longer in memory
    bool contains(std::string_view fragment) const;
    std::size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    void keep(LogLine line);

    std::shared_ptr<spdlog::logger> logger_;
    std::deque<LogLine> lines_;
    std::size_t memoryLines_;
    std::size_t dropped_ = 0;
};

} // namespace eng
