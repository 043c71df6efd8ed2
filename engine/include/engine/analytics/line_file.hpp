#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A file of newline-ended lines that only grows. Each line goes out in one write(2) on a
// descriptor opened with O_APPEND and no buffer in between, so a process that dies at any
// moment leaves whole lines only. A last line torn by a power cut (no newline at the end of
// the file) is ended with a newline before the first line this run adds.
class LineFile {
public:
    LineFile() = default;
    // Opens `file`, creating it; throws std::system_error naming the file.
    explicit LineFile(std::filesystem::path file);
    ~LineFile();
    LineFile(LineFile&& other) noexcept;
    LineFile& operator=(LineFile&& other) noexcept;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    // Whether the file ended in a torn line when it was opened.
    bool foundTornLine() const { return foundTornLine_; }

    // Adds `line` (which holds no newline) and a newline and returns the file's size after it;
    // throws std::system_error. A write cut short (a full disk) leaves a torn line that the
    // next append ends first.
    std::uint64_t append(std::string_view line);
    // Empties the file; throws std::system_error.
    void clear();

private:
    void close() noexcept;
    std::filesystem::path path_;
    int fd_ = -1;
    bool foundTornLine_ = false;
    bool needsNewline_ = false;
};

// The lines of `file` without their newlines, a torn last line included; none when the file
// does not exist. Throws std::system_error when it exists but cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& file);

// Replaces `file` by one holding `lines`, each ended by a newline, flushed to the disk before it
// takes the old one's place (replaceFile()); throws std::system_error naming the file.
void replaceLines(const std::filesystem::path& file, std::span<const std::string> lines);

} // namespace eng
