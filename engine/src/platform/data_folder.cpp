#include "engine/platform/data_folder.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include <unistd.h>

#include "engine/platform/atomic_file.hpp"

namespace eng {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool DataFolder::isPlainName(std::string_view name) const {
    return !root_.empty() && !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFolder::fullPath(std::string_view name) const { return root_ / std::filesystem::path(name); }

bool DataFolder::exists(std::string_view name) const {
    std::error_code ec;
    return isPlainName(name) && std::filesystem::is_regular_file(fullPath(name), ec);
}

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
    std::filesystem::create_directories(root_, ec);
    return replaceFile(fullPath(name), data, size, FileDurability::Flushed);
}

std::string DataFolder::remove(std::string_view name) const {
    if (!isPlainName(name)) return "'" + std::string(name) + "' is not a file name in the data folder";
    if (::unlink(fullPath(name).c_str()) != 0 && errno != ENOENT)
        return "cannot delete " + fullPath(name).string() + ": " + std::strerror(errno);
    return {};
}

} // namespace eng
