/*
 * Reads, writes and deletes files directly inside one folder, addressed by plain names without any
 * path. Reads return an empty optional on failure; writes and deletes return an error text, where
 * an empty string means success. Both write methods share write, which fills a temporary file and
 * then renames it over the target, so a reader finds either the old content or the complete new
 * one.
 */
#include "engine/data_folder.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

// Reads errno, so it has to be called straight after the failed call, before another one changes
// it.
std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor and removes the temporary file unless the write went through.
struct TempFile {
    std::filesystem::path path;
    int fd = -1;
    bool keep = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!keep && !path.empty()) ::unlink(path.c_str());
    }
};

} // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

// An empty root makes every name invalid, which turns off all reads and writes for a folder that
// was not configured. The NUL check matters because the system calls would cut the name there.
bool DataFolder::isPlainName(std::string_view name) const {
    return !root_.empty() && !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFolder::fullPath(std::string_view name) const { return root_ / std::filesystem::path(name); }

bool DataFolder::exists(std::string_view name) const {
    std::error_code ec;
    return isPlainName(name) && std::filesystem::is_regular_file(fullPath(name), ec);
}

// A missing file and a failed read both give nullopt; an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> DataFolder::readBytes(std::string_view name) const {
    if (!exists(name)) return std::nullopt;
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> DataFolder::readText(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string DataFolder::writeText(std::string_view name, std::string_view text) const {
    return write(name, text.data(), text.size());
}

std::string DataFolder::writeBytes(std::string_view name, std::span<const std::uint8_t> bytes) const {
    return write(name, bytes.data(), bytes.size());
}

std::string DataFolder::write(std::string_view name, const void* data, std::size_t size) const {
    if (!isPlainName(name)) return "'" + std::string(name) + "' is not a file name in the data folder";
    std::error_code ec;
    // The result is not looked at: if the folder could not be made, creating the temporary file
    // fails just below and reports it.
    std::filesystem::create_directories(root_, ec);
    const std::filesystem::path target = fullPath(name);
    // Placed beside the target because rename cannot cross file systems. mkstemp replaces the X
    // characters in place, so pattern holds the real name afterwards.
    std::string pattern = (root_ / ("." + std::string(name) + ".XXXXXX")).string();
    TempFile temp;
    temp.fd = ::mkstemp(pattern.data());
    if (temp.fd < 0) return systemError("cannot create a temporary file in", root_);
    // Set after success, so the destructor has nothing to remove when no file was made.
    temp.path = pattern;
    const auto* at = static_cast<const char*>(data);
    // write may take fewer bytes than asked: with 10 left and 4 written, the next turn starts 4
    // bytes further with 6 left.
    for (std::size_t left = size; left > 0;) {
        const ssize_t written = ::write(temp.fd, at, left);
        // Interrupted by a signal before writing anything, so the same piece is tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return systemError("cannot write", temp.path);
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data has to be on the disk before the rename; otherwise a power loss could leave the new
    // name on an incomplete file.
    if (::fsync(temp.fd) != 0) return systemError("cannot flush", temp.path);
    // Taken out of temp before closing, so the destructor does not close the same number a second
    // time.
    const int fd = std::exchange(temp.fd, -1);
    if (::close(fd) != 0) return systemError("cannot close", temp.path);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) return systemError("cannot replace", target);
    // The temporary name no longer exists after the rename, so there is nothing left to remove.
    temp.keep = true;
    return {};
}

std::string DataFolder::remove(std::string_view name) const {
    if (!isPlainName(name)) return "'" + std::string(name) + "' is not a file name in the data folder";
    // A file that is already gone counts as deleted.
    if (::unlink(fullPath(name).c_str()) != 0 && errno != ENOENT) return systemError("cannot delete", fullPath(name));
    return {};
}

} // namespace eng
