/*
 * Replaces a file in one step: the bytes go to a temporary file in the same folder, which is then
 * renamed over the target, so a reader finds either the old or the new contents. Functions return
 * an error text, and an empty one means success.
 */
#include "engine/atomic_file.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Reads errno, so it must be called before anything else can change it.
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

// Goes on after partial writes and interruptions until all bytes are out.
std::string writeAll(int fd, const void* data, std::size_t size, const std::filesystem::path& path) {
    const auto* at = static_cast<const char*>(data);
    for (std::size_t left = size; left > 0;) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return systemError("cannot write", path);
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

} // namespace

std::string replaceFile(const std::filesystem::path& target, const void* data, std::size_t size, FileDurability durability) {
    // A rename works only within one file system, hence the target's own folder; a bare "a.txt"
    // uses ".".
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    TempFile temp;
    temp.fd = ::mkstemp(pattern.data());
    if (temp.fd < 0) return systemError("cannot create a temporary file in", folder);
    // Set only once the file exists, so a failed mkstemp() leaves nothing to unlink.
    temp.path = pattern;
    if (auto failed = writeAll(temp.fd, data, size, temp.path); !failed.empty()) return failed;
    // Flushed before the rename, so that the target name does not come to stand for data not yet
    // on disk.
    if (durability == FileDurability::Flushed && ::fsync(temp.fd) != 0) return systemError("cannot flush", temp.path);
    // Taken out of temp first, so that its destructor does not close the descriptor a second time.
    const int fd = std::exchange(temp.fd, -1);
    if (::close(fd) != 0) return systemError("cannot close", temp.path);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) return systemError("cannot replace", target);
    temp.keep = true;
    return {};
}

std::string writeOutputFile(const std::filesystem::path& target, const std::string& text) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return replaceFile(target, text, FileDurability::Unflushed);
    // Pipes and devices are written in place, since a rename would put a regular file where they
    // were.
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return systemError("cannot open", target);
    std::string failed = writeAll(fd, text.data(), text.size(), target);
    if (::close(fd) != 0 && failed.empty()) failed = systemError("cannot close", target);
    return failed;
}

} // namespace eng
