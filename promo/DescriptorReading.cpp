#include "promo/DescriptorReading.hpp"

namespace {

using Event = nlohmann::json::parse_event_t;

bool isAppText(const nlohmann::json& key) {
    const auto& name = key.get_ref<const std::string&>();
    return name == "AppTitle" || name == "IconUrl" || name == "Id";
}

// Which parsed values are kept (depth 0 is the document, 1 its members, 2 the list's entries,
// 3 an entry's members).
class Filter {
public:
    Filter(const std::string& listKey, int& leftOut) : listKey_(listKey), leftOut_(leftOut) {}

    bool operator()(int depth, Event event, nlohmann::json& parsed) {
        const bool starts = event == Event::object_start || event == Event::array_start || event == Event::value;
        if (depth == 0) return event != Event::array_start; // only an object is a descriptor
        if (depth == 1) {
            if (event != Event::key) return true;
            member_ = parsed.get<std::string>();
            inList_ = member_ == listKey_;
            entries_ = 0;
            return inList_ || member_ == "Version";
        }
        if (!inList_) return false; // "Version" is a number: what it holds is never read
        if (depth == 2) {
            if (!starts) return true;
            if (++entries_ > kMostPromotedApps) {
                ++leftOut_;
                return false;
            }
            entryIsObject_ = event == Event::object_start;
            return true;
        }
        if (depth == 3) {
            if (!entryIsObject_) return false;
            if (event == Event::key) return isAppText(parsed);
            return true; // a container here is kept empty: it reads as no text
        }
        return false;
    }

private:
    const std::string& listKey_;
    int& leftOut_;
    std::string member_;
    bool inList_ = false;
    int entries_ = 0;
    bool entryIsObject_ = false;
};

} // namespace

ReadDescriptor readDescriptorText(const std::string& text, const std::string& listKey) {
    ReadDescriptor read;
    Filter filter(listKey, read.appsLeftOut);
    read.root = nlohmann::json::parse(
        text, [&filter](int depth, Event event, nlohmann::json& parsed) { return filter(depth, event, parsed); }, false);
    return read;
}
