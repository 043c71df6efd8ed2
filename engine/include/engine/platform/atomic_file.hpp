#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Whether a replaced file must be on the disk before the call returns (progress, caches) or
// only whole when it appears (dumps and other files that are cheap to write again).
enum class FileDurability { Flushed, Unflushed };

// Replaces `target` with `size` bytes: they go to a temporary file beside it that is renamed
// over the old one, so a reader, a crash or a full disk sees either the old file or the new
// one, never a torn one. Returns an empty text on success, else what went wrong.
std::string replaceFile(const std::filesystem::path& target, const void* data, std::size_t size, FileDurability durability);
inline std::string replaceFile(const std::filesystem::path& target, const std::string& text, FileDurability durability) {
    return replaceFile(target, text.data(), text.size(), durability);
}

// As replaceFile(), but a failure throws std::system_error with the failing call's error.
void replaceFileOrThrow(const std::filesystem::path& target, std::string_view bytes, FileDurability durability);

// An output a user names (a dump): a device, a pipe or a terminal (/dev/stdout, a FIFO) is
// written in place; any other target is replaced as above, without flushing.
std::string writeOutputFile(const std::filesystem::path& target, const std::string& text);

// Whether `name` is a temporary file that replaceFile() writes beside its target until it is
// renamed into place (".<target>.XXXXXX"), or one that earlier versions wrote ("<target>.tmp").
bool isTemporaryFileName(std::string_view name);

// Removes the temporary files directly inside `folder` that a run killed while writing left
// behind; only for a folder no running program writes to. Returns the files removed.
std::vector<std::filesystem::path> removeStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace eng
