#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace skyshift {

// A file or folder looked for in several places: the first that exists, and every place tried.
struct DataSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> searched;
    std::string searchedText() const; // "A, B, C"
};

// The data folders of $XDG_DATA_DIRS (`xdgDataDirs` is its value, null when unset), in order:
// absolute entries only, "/usr/local/share:/usr/share" when it is unset or empty.
std::vector<std::filesystem::path> xdgDataDirs(const char* xdgDataDirs);

// The running program's own file (/proc/self/exe), or empty when it cannot be read.
std::filesystem::path runningExecutable();

// The content folder (the one holding build.json) of a game run from `executable`: a
// "content" folder beside it (the build folder links the sources' there), then
// <prefix>/share/skyshift/content of the prefix it is installed in, then skyshift/content
// in each of the data folders.
DataSearch findContent(const std::filesystem::path& executable, const std::vector<std::filesystem::path>& dataDirs);

// The interface's font (DejaVu Sans Bold) in the installed prefix's fonts, the data folders'
// and last Debian's /usr/share.
DataSearch findFont(const std::filesystem::path& executable, const std::vector<std::filesystem::path>& dataDirs);

} // namespace skyshift
