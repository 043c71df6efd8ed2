/*
 * Builds ordered lists of candidate paths and picks the first that exists. findContent() and
 * findFont() take the executable's path and the data folders as arguments, which
 * runningExecutable() and xdgDataDirs() can supply. The candidates are returned along with the
 * result, so that a caller can say where it looked.
 */
#include "app/installed_data.hpp"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace skyshift {

namespace fs = std::filesystem;

namespace {

// Places in order, each once.
void add(std::vector<fs::path>& places, const fs::path& place) {
    // Makes different spellings of one place compare equal: "/usr/bin/../share" becomes
    // "/usr/share". This works on the text alone and follows no symbolic links.
    fs::path normal = place.lexically_normal();
    // The root "/" has an empty filename too, but no relative path, so it is left as it is.
    if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path(); // "a/b/" is "a/b"
    if (std::find(places.begin(), places.end(), normal) == places.end()) places.push_back(normal);
}

template <class Exists>
DataSearch search(std::vector<fs::path> places, Exists exists) {
    DataSearch result;
    // The full list is kept even though the loop stops at the first hit, so `searched` can name
    // places after `found`.
    result.searched = std::move(places);
    for (const auto& place : result.searched)
        if (exists(place)) {
            result.found = place;
            break;
        }
    return result;
}

bool isFile(const fs::path& file) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

constexpr const char* kFontFile = "fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

std::string DataSearch::searchedText() const {
    std::string text;
    for (const auto& place : searched) text += (text.empty() ? "" : ", ") + place.string();
    return text;
}

std::vector<fs::path> xdgDataDirs(const char* value) {
    std::vector<fs::path> dirs;
    std::stringstream entries(value && *value ? value : "/usr/local/share:/usr/share");
    // Empty entries fail the test for an absolute path as relative ones do: "/a::b:/c" gives /a
    // and /c.
    for (std::string entry; std::getline(entries, entry, ':');)
        if (fs::path(entry).is_absolute()) add(dirs, entry);
    return dirs;
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

DataSearch findContent(const fs::path& executable, const std::vector<fs::path>& dataDirs) {
    std::vector<fs::path> places;
    if (!executable.empty()) {
        const fs::path folder = executable.parent_path();
        add(places, folder / "content");
        add(places, folder / ".." / "share" / "skyshift" / "content");
    }
    for (const auto& dir : dataDirs) add(places, dir / "skyshift" / "content");
    return search(std::move(places), [](const fs::path& place) { return isFile(place / "build.json"); });
}

DataSearch findFont(const fs::path& executable, const std::vector<fs::path>& dataDirs) {
    std::vector<fs::path> places;
    if (!executable.empty()) add(places, executable.parent_path() / ".." / "share" / kFontFile);
    for (const auto& dir : dataDirs) add(places, dir / kFontFile);
    add(places, fs::path("/usr/share") / kFontFile); // where Debian's fonts-dejavu-core puts it, whatever the data folders say
    return search(std::move(places), isFile);
}

} // namespace skyshift
