#include "engine/platform/atomic_file.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// What failed ("cannot write /p") and the errno it failed with; no failure when `what` is empty.
struct Failure {
    std::string what;
    int error = 0;
    explicit operator bool() const { return !what.empty(); }
    std::string text() const { return what + ": " + std::strerror(error); }
};

Failure failure(const std::string& what, const std::filesystem::path& path) {
    const int error = errno;
    return {what + " " + path.string(), error};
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

Failure writeAll(int fd, const void* data, std::size_t size, const std::filesystem::path& path) {
    const auto* at = static_cast<const char*>(data);
    for (std::size_t left = size; left > 0;) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return failure("cannot write", path);
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

Failure replace(const std::filesystem::path& target, const void* data, std::size_t size, FileDurability durability) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    TempFile temp;
    temp.fd = ::mkstemp(pattern.data());
    if (temp.fd < 0) return failure("cannot create a temporary file in", folder);
    temp.path = pattern;
    if (auto failed = writeAll(temp.fd, data, size, temp.path)) return failed;
    if (durability == FileDurability::Flushed && ::fsync(temp.fd) != 0) return failure("cannot flush", temp.path);
    const int fd = std::exchange(temp.fd, -1);
    if (::close(fd) != 0) return failure("cannot close", temp.path);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) return failure("cannot replace", target);
    temp.keep = true;
    return {};
}

} // namespace

std::string replaceFile(const std::filesystem::path& target, const void* data, std::size_t size, FileDurability durability) {
    const Failure failed = replace(target, data, size, durability);
    return failed ? failed.text() : std::string();
}

void replaceFileOrThrow(const std::filesystem::path& target, std::string_view bytes, FileDurability durability) {
    if (const Failure failed = replace(target, bytes.data(), bytes.size(), durability))
        throw std::system_error(failed.error, std::generic_category(), failed.what);
}

std::string writeOutputFile(const std::filesystem::path& target, const std::string& text) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return replaceFile(target, text, FileDurability::Unflushed);
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return failure("cannot open", target).text();
    Failure failed = writeAll(fd, text.data(), text.size(), target);
    if (::close(fd) != 0 && !failed) failed = failure("cannot close", target);
    return failed ? failed.text() : std::string();
}

namespace {
constexpr std::size_t kUniqueSuffix = 6; // mkstemp's XXXXXX
} // namespace

bool isTemporaryFileName(std::string_view name) {
    if (name.size() > 4 && name.ends_with(".tmp")) return true;
    // "." + target + "." + six letters or digits
    if (name.size() < kUniqueSuffix + 3 || name.front() != '.' || name[name.size() - kUniqueSuffix - 1] != '.') return false;
    for (const char c : name.substr(name.size() - kUniqueSuffix))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::vector<std::filesystem::path> removeStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        std::error_code fileError;
        if (!isTemporaryFileName(file.filename().string()) || !it->is_regular_file(fileError) || it->is_symlink(fileError))
            continue;
        if (::unlink(file.c_str()) == 0) removed.push_back(file);
    }
    return removed;
}

} // namespace eng
