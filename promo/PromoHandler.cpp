/*
 * Keeps promoted apps on screen from a cached descriptor and refreshes it from the web. With a
 * cache file, start loads it, fills the screen through updateUI and then checks for an update;
 * without one it downloads at once. A download runs through the subclass's updateRoutine into
 * applyDownloadedDescriptor, which stores a higher version and starts updateUI again. The routines
 * share _currentDesc, and a caller waits for a started routine through a Completion that is marked
 * when that routine ends.
 */
#include "promo/PromoHandler.hpp"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/platform/app_store.hpp"
#include "engine/engine.hpp"
#include "engine/base/redacted_url.hpp"
#include "engine/looks/texture.hpp"
#include "promo/DescriptorReading.hpp"

namespace {

// Picture settings of a promoted app's icon.
constexpr eng::Vec2 kIconPivot{0.5f, 0.5f};
constexpr float kIconPixelsPerUnit = 40.f;

const char* const kAndroidList = "AppsList" "-Android";

// Marks the completion when the routine that holds it ends, also when it is cut short.
struct CompleteOnExit {
    PromoHandler::CompletionRef done;
    ~CompleteOnExit() {
        if (done) done->finished = true;
    }
};

// "Version" as a plain integer; anything else (missing, fractional, not a number) is 0.
int readVersion(const nlohmann::json& descriptor) {
    const auto it = descriptor.find("Version");
    if (it == descriptor.end()) return 0;
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        // Clamped so the cast cannot overflow: 3000000000 becomes 2147483647.
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        int value = 0;
        // std::from_chars takes no leading plus, so it is stepped over: "+12" reads as 12. The
        // whole text has to be used up, so "1.5" stops at the point and counts as 0.
        const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
        const auto [end, problem] = std::from_chars(begin, text.data() + text.size(), value);
        if (problem == std::errc() && end == text.data() + text.size() && begin != end) return value;
    }
    return 0;
}

std::string textOf(const nlohmann::json& node, const char* key) {
    if (!node.is_object()) return {};
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void PromoHandler::start() {
    beforeStartUp();
    if (dataFolder().exists(names().descriptorFile)) {
        loadConfig();
        startRoutine(updateUI(false));
    } else {
        checkForUpdates();
    }
    info("data path: " + descriptorPath());
}

AppItem PromoHandler::parseItem(const nlohmann::json& node) const {
    return AppItem{textOf(node, "AppTitle"), textOf(node, "IconUrl"), textOf(node, "Id")};
}

// A missing list is no error and gives a descriptor with no apps; text that does not parse, a root
// that is no object or a list that is no array gives none.
std::optional<CrossPromoDescriptor> PromoHandler::parseResponse(const std::string& json) {
    const ReadDescriptor read = readDescriptorText(json, kAndroidList);
    const nlohmann::json& root = read.root;
    const auto list = root.is_object() ? root.find(kAndroidList) : root.end();
    if (!root.is_object() || (list != root.end() && !list->is_array())) {
        error("Json parse error");
        return std::nullopt;
    }
    if (read.appsLeftOut > 0)
        error("the descriptor lists " + std::to_string(kMostPromotedApps + read.appsLeftOut) + " apps; only the first " +
              std::to_string(kMostPromotedApps) + " are read");
    CrossPromoDescriptor descriptor;
    descriptor.Version = readVersion(root);
    if (list != root.end()) {
        // Equals Items.size(), which updateUI relies on when it counts up to AppsCount and indexes
        // Items.
        descriptor.AppsCount = static_cast<int>(list->size());
        for (const auto& node : *list) descriptor.Items.push_back(parseItem(node));
    }
    return descriptor;
}

void PromoHandler::loadConfig() {
    const auto text = dataFolder().readText(names().descriptorFile);
    if (!text) {
        error("cannot read " + descriptorPath());
        _currentDesc.reset();
        return;
    }
    _currentDesc = parseResponse(*text);
}

void PromoHandler::checkForUpdates() {
    // Set before the download starts and left set if it fails, so a later cached fill by a handler
    // of the same class starts no second one.
    updatesChecked() = true;
    startRoutine(DownloadJsonDescriptor());
}

eng::Routine PromoHandler::DownloadJsonDescriptor() {
    auto request = eng::WebRequest::get(configFileUrl, webLimits());
    co_await request;
    if (!request->error().empty()) {
        error("WWW error: " + request->error());
        co_return;
    }
    info("Descriptor downloaded");
    const CompletionRef update = std::make_shared<Completion>();
    startRoutine(updateRoutine(request->text(), update));
    co_await untilFinished(update);
}

eng::Routine PromoHandler::applyDownloadedDescriptor(std::string responseJson, CompletionRef done) {
    // Lives in the coroutine frame, so the waiting caller is released on every co_return below.
    CompleteOnExit guard{done};
    auto downloaded = parseResponse(responseJson);
    if (!downloaded) {
        error("Error parsing downloaded descriptor file");
        co_return;
    }
    const eng::DataFolder folder = dataFolder();
    bool forceReplace = false;
    if (folder.exists(names().descriptorFile)) {
        // Another handler of this class may have written the cache since this one started.
        if (!_currentDesc) loadConfig();
        // An equal version is not new: with 3 cached, a downloaded 3 ends here and a 4 goes on. A
        // cache that could not be read leaves _currentDesc empty and is replaced whatever the
        // version.
        if (_currentDesc && downloaded->Version <= _currentDesc->Version) {
            info("Downloaded version is not new.");
            co_return;
        }
        // Icon files are named by position, not by app. Going from 5 apps to 3 deletes icons 3 and
        // 4 here, and forceReplace has icons 0 to 2 fetched again, since those positions may now
        // hold other apps.
        const int oldCount = _currentDesc ? _currentDesc->AppsCount : 0;
        for (int i = downloaded->AppsCount; i < oldCount; ++i)
            if (folder.exists(iconFile(i)))
                if (auto problem = folder.remove(iconFile(i)); !problem.empty()) error(problem);
        forceReplace = true;
    } else {
        info("First time file load");
    }
    if (auto problem = folder.writeText(names().descriptorFile, responseJson); !problem.empty()) error(problem);
    // Has to be in place before updateUI starts, which reads the apps from it, as downloadImage
    // does for the icon address.
    _currentDesc = std::move(downloaded);
    const CompletionRef screen = std::make_shared<Completion>();
    startRoutine(updateUI(forceReplace, screen));
    co_await untilFinished(screen);
}

eng::Routine PromoHandler::updateUI(bool forceReplace, CompletionRef done) {
    CompleteOnExit guard{done};
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    // A copy, because _currentDesc may be replaced while this routine waits for a download.
    const CrossPromoDescriptor descriptor = *_currentDesc;
    const eng::DataFolder folder = dataFolder();
    beginFill();
    for (int i = 0; i < descriptor.AppsCount; ++i) {
        bool ready = true;
        if (forceReplace || !folder.exists(iconFile(i))) {
            const CompletionRef download = std::make_shared<Completion>();
            startRoutine(downloadImage(i, download));
            co_await untilFinished(download);
            // With forceReplace a failed download counts as not ready even if an older icon file
            // is still there.
            ready = download->result;
            if (!ready) error("Failded to load image");
        }
        iconPassed(i, descriptor.Items[static_cast<std::size_t>(i)], ready);
    }
    finishFill(descriptor);
    // checkForUpdates sets the flag before downloading, so the first-time fill, which also runs
    // without forceReplace, does not start another download.
    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

eng::Routine PromoHandler::downloadImage(int index, CompletionRef done) {
    CompleteOnExit guard{done};
    // The index is checked against the descriptor of this moment, which may be shorter than the
    // copy updateUI walks.
    if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) co_return;
    const std::string url = _currentDesc->Items[static_cast<std::size_t>(index)].IconUrl;
    auto request = eng::WebRequest::get(url, webLimits());
    co_await request;
    if (!request->error().empty()) {
        error("WWW error: " + request->error());
        co_return;
    }
    // Only a picture that decodes whole is cached: a cached icon is never fetched again, and a
    // body that is no picture, or one cut short, must not replace an icon that may still be good.
    try {
        eng::decodeImage(request->bytes());
    } catch (const eng::ImageError& e) {
        error("WWW error: " + eng::redactedUrl(url) + " did not send a whole PNG or JPEG image: " + e.what());
        co_return;
    }
    if (auto problem = dataFolder().writeBytes(iconFile(index), request->bytes()); !problem.empty()) {
        error(problem);
        co_return;
    }
    if (done) done->result = true;
}

std::function<void()> PromoHandler::getBtnAction(std::string id) {
    eng::Engine* host = &engine();
    // Captures the engine, a copy of the prefix and the id rather than this handler, so the action
    // does not depend on the handler still existing. The engine must outlive it. The store service
    // is looked up at each press, and without one the press does nothing.
    return [host, prefix = std::string(names().logPrefix), id = std::move(id)] {
        const auto* store = host->service<eng::AppStore>();
        if (!store) return;
        const std::string url = store->storePageUrl(id);
        if (host->application().openURL(url)) host->log().info(prefix + "opening " + eng::redactedUrl(url));
        else host->log().error(prefix + "the store page '" + eng::redactedUrl(url) + "' is not a web or store address");
    };
}

std::string PromoHandler::descriptorPath() const { return dataFolder().fullPath(names().descriptorFile).string(); }

void PromoHandler::info(std::string_view text) const {
    if (logOn) log().info(std::string(names().logPrefix) + std::string(text));
}

void PromoHandler::error(std::string_view text) const { log().error(std::string(names().logPrefix) + std::string(text)); }

eng::DataFolder PromoHandler::dataFolder() const { return eng::DataFolder(engine().dataDir()); }

std::string PromoHandler::iconFile(int index) const {
    return std::string(names().iconFilePrefix) + std::to_string(index) + ".png";
}

eng::SpriteRef PromoHandler::pictureFromIconFile(int index) const {
    const eng::DataFolder folder = dataFolder();
    const auto bytes = folder.readBytes(iconFile(index));
    if (!bytes) {
        error("no icon file " + folder.fullPath(iconFile(index)).string());
        return nullptr;
    }
    try {
        return eng::Sprite::fromTexture(eng::decodeImage(*bytes), kIconPivot, kIconPixelsPerUnit);
    } catch (const eng::ImageError& e) {
        error(iconFile(index) + ": " + e.what());
        return nullptr;
    }
}

const std::string& PromoHandler::ownStoreIdentifier() const {
    // Static, so the reference returned without a store service stays valid after the call.
    static const std::string none;
    const auto* store = engine().service<eng::AppStore>();
    return store ? store->storeIdentifier() : none;
}

eng::WebLimits PromoHandler::webLimits() const {
    const auto* limits = engine().service<eng::WebLimits>();
    return limits ? *limits : eng::WebLimits{};
}

eng::WaitUntil PromoHandler::untilFinished(CompletionRef done) {
    // The predicate holds its own share of the completion, so the object stays alive until the
    // wait is over; done must not be null.
    return eng::WaitUntil{[done = std::move(done)] { return done->finished; }};
}
