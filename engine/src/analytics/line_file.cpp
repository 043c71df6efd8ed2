/*
 * Appends lines to a file and reports the byte offset where each one ends. needsNewline_ records
 * that the file stops in the middle of a line, after a crash or a partial write, so the next
 * append first closes that line. A LineFile owns its descriptor, and a move hands it over.
 * readLines() and replaceLines() work on whole files by name.
 */
#include "engine/analytics/line_file.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/atomic_file.hpp"

namespace eng {

namespace {

// The default error is errno at the time of the call. Callers that close the descriptor first save
// it, since closing may change errno.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, int error = errno) {
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

} // namespace

LineFile::LineFile(std::filesystem::path file) : path_(std::move(file)) {
    // Opened for reading too, because the last byte is read back below.
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fail("cannot open", path_);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        const int error = errno;
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        close();
        fail("cannot stat", path_, error);
    }
    if (info.st_size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, info.st_size - 1) != 1) {
            const int error = errno;
            close();
            fail("cannot read", path_, error);
        }
        // foundTornLine_ keeps what was found on opening, while needsNewline_ changes with later
        // writes.
        foundTornLine_ = needsNewline_ = last != '\n';
    }
}

LineFile::~LineFile() { close(); }

LineFile::LineFile(LineFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), foundTornLine_(other.foundTornLine_), needsNewline_(other.needsNewline_) {
    other.fd_ = -1;
}

LineFile& LineFile::operator=(LineFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        foundTornLine_ = other.foundTornLine_;
        needsNewline_ = other.needsNewline_;
        other.fd_ = -1;
    }
    return *this;
}

void LineFile::close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::uint64_t LineFile::append(std::string_view line) {
    if (fd_ < 0) fail("not open:", path_, EBADF);
    std::string bytes;
    bytes.reserve(line.size() + 2);
    // If the file holds just "ab", appending "cd" writes "\ncd\n" and returns 6.
    if (needsNewline_) bytes += '\n';
    bytes += line;
    bytes += '\n';
    // One write: with O_APPEND the kernel places it at the end in one piece.
    for (;;) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written == static_cast<ssize_t>(bytes.size())) {
            needsNewline_ = false;
            // An O_APPEND write leaves the offset at the end of what it wrote.
            const off_t end = ::lseek(fd_, 0, SEEK_CUR);
            if (end < 0) fail("cannot seek in", path_);
            return static_cast<std::uint64_t>(end);
        }
        if (written < 0 && errno == EINTR) continue;
        // Part of the line went out: the next one starts on a fresh line.
        if (written > 0) needsNewline_ = true;
        // A partial write sets no errno, so it is reported as a full disk.
        fail("cannot write", path_, written < 0 ? errno : ENOSPC);
    }
}

// Appends land at the new end, so the offsets that append() returns count from 0 again.
void LineFile::clear() {
    if (fd_ < 0) fail("not open:", path_, EBADF);
    if (::ftruncate(fd_, 0) != 0) fail("cannot empty", path_);
    needsNewline_ = false;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) fail("cannot read", file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    // Tells a read error from the normal end of the file, which also ends the loop.
    if (in.bad()) fail("cannot read", file);
    return lines;
}

void replaceLines(const std::filesystem::path& file, std::span<const std::string> lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    replaceFileOrThrow(file, bytes, FileDurability::Flushed);
}

} // namespace eng
