/*
 * Sends each message to spdlog and keeps the latest ones in memory, where contains() and count()
 * look. The sinks are the single-threaded kind and lines_ has no lock, so calls on one Log must
 * not overlap.
 */
#include "engine/base/log.hpp"

#include <algorithm>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace eng {

std::string_view toString(LogLevel level) {
    switch (level) {
    case LogLevel::Information: return "information";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "information";
}

Log::Log() : Log(Options{}) {}

// At least one line is kept, since keep() with a limit of 0 would pop from an empty list.
Log::Log(Options options) : memoryLines_(std::max<std::size_t>(options.memoryLines, 1)) {
    std::vector<spdlog::sink_ptr> sinks;
    if (options.toStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_st>());
    if (!options.file.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.file.parent_path(), ec);
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                options.file.string(), std::max<std::size_t>(options.fileBytes, 1), options.keptFiles));
        } catch (const std::exception& e) {
            // Uses keep() because logger_ does not exist yet; the log then works without the file.
            keep({LogLevel::Warning, std::string("log file unavailable: ") + e.what()});
        }
    }
    logger_ = std::make_shared<spdlog::logger>("skyshift", sinks.begin(), sinks.end());
    logger_->set_pattern("[%l] %v");
    logger_->set_level(spdlog::level::info);
    // Flushes after every message of level info or above, so lines are not left in a buffer.
    logger_->flush_on(spdlog::level::info);
}

Log::~Log() = default;

void Log::info(std::string_view message) { write(LogLevel::Information, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::keep(LogLine line) {
    // With a limit of 3, the fourth line pushes out the first and dropped_ becomes 1.
    if (lines_.size() >= memoryLines_) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(std::move(line));
}

void Log::write(LogLevel level, std::string_view message) {
    keep({level, std::string(message)});
    const auto spdLevel = level == LogLevel::Error     ? spdlog::level::err
                          : level == LogLevel::Warning ? spdlog::level::warn
                                                       : spdlog::level::info;
    // The message is passed as an argument, so braces in it are not read as format fields.
    logger_->log(spdLevel, "{}", message);
}

// Searches only the lines still in memory, so a dropped one is not found.
bool Log::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.message.find(fragment) != std::string::npos; });
}

std::size_t Log::count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

} // namespace eng
