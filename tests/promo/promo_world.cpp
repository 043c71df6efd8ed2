/*
 * Sets up small promotion scenes in a headless world and feeds them from a loopback server. A test
 * first serves a descriptor with its icons, or writes them to the data folder as a cache, and then
 * loads a panel or the list page whose handler points at the server. Serving has to come before
 * loading, because loading already steps a frame. After that, until steps frames while the server
 * answers, and the log and data folder readers show what the handler did.
 */
#include "promo_world.hpp"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/web_request.hpp"

namespace test {

namespace {
// A function, because the world is built in the constructor's initialiser list and needs its
// options complete by then.
HeadlessWorld::Options withDataFolder() {
    HeadlessWorld::Options options;
    options.persistentStore = true;
    return options;
}
std::string asText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
} // namespace

PromoWorld::PromoWorld() : world_(withDataFolder()) {
    // The limits are installed before a scene exists, so they are in place when a handler starts
    // its first download. 64 * 1024 allows 65536 bytes.
    auto limits = std::make_shared<eng::WebLimits>();
    limits->connectSeconds = 2;
    limits->totalSeconds = 1;
    limits->maxBytes = 64 * 1024;
    engine().setService(limits);
    // The placeholder and the built-in picture differ in grey, 9 against 7, so their pixels can be
    // told apart.
    const auto placeholder = pngOf(2, 2, {9, 9, 9, 255});
    world_.writeContent("pictures/placeholder.png", asText(placeholder));
    world_.writeContent("pictures/builtin.png", asText(pngOf(2, 2, {7, 7, 7, 255})));
    world_.writeContent("templates/Row.json", R"({"name": "Row", "children": [
        {"name": "Icon", "components": [{"type": "Image"}]},
        {"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Open", "components": [{"type": "Button"}]}]})");
}

std::string PromoWorld::descriptor(const std::string& versionJson, const std::vector<ServedApp>& apps, const std::string& tag) const {
    // The outer object is joined by hand so that versionJson goes in unchanged: 1 gives a number,
    // "1" with quotes gives text, and an empty string leaves the key out.
    std::string text = "{";
    if (!versionJson.empty()) text += "\"Version\": " + versionJson + ", ";
    text += "\"AppsList-Android\": [";
    for (std::size_t i = 0; i < apps.size(); ++i) {
        if (i) text += ", ";
        // Entries go through the JSON library, which escapes quotes and the like in titles.
        text += nlohmann::json{{"AppTitle", apps[i].title},
                               {"IconUrl", server_.url("/v" + tag + "/icon" + std::to_string(i) + ".png")},
                               {"Id", apps[i].id}}
                    .dump();
    }
    return text + "], \"AppsList-iOS\": []}";
}

std::string PromoWorld::serve(const std::string& versionJson, const std::vector<ServedApp>& apps, const std::string& tag) {
    const std::string text = descriptor(versionJson, apps, tag);
    server_.serve("/descriptor.json", text);
    // These paths must match the ones descriptor writes: tag 1 and index 0 give /v1/icon0.png.
    // Another tag moves the icons to new addresses. The app's icon field decides how the server
    // answers.
    for (std::size_t i = 0; i < apps.size(); ++i)
        server_.serve("/v" + tag + "/icon" + std::to_string(i) + ".png", pngOf(2, 2, apps[i].colour), apps[i].icon);
    return text;
}

void PromoWorld::cache(const std::string& descriptorFile, const std::string& iconPrefix, const std::string& text,
                       const std::vector<ServedApp>& apps) const {
    // Binary mode keeps the bytes as given, so a test can compare the file with the same text
    // later. The temporary stream closes at the end of the statement, before a scene can read the
    // file.
    std::ofstream(world_.dataDir() / descriptorFile, std::ios::binary) << text;
    for (std::size_t i = 0; i < apps.size(); ++i)
        std::ofstream(world_.dataDir() / (iconPrefix + std::to_string(i) + ".png"), std::ios::binary) << asText(pngOf(2, 2, apps[i].colour));
}

void PromoWorld::loadPanel(const std::string& type, bool logOn, const std::string& url) {
    nlohmann::json handler = {{"type", type},
                              {"logOn", logOn},
                              {"configFileUrl", url.empty() ? server_.url("/descriptor.json") : url},
                              {"PromoImage", "/Panel/Icon"},
                              {"PlayBtn", "/Panel/Play"}};
    // The handler types name their close button field differently, and just this one gets an Ok
    // button. The Ok object itself is in the scene for both.
    if (type == "SelfCrossPromotionHandler") {
        handler["OkBtn"] = "/Panel/Ok";
        handler["closeBtn"] = "/Panel/Close";
    } else {
        handler["closeButton"] = "/Panel/Close";
    }
    world_.loadScene("Menu", nlohmann::json::array({{{"name", "Panel"},
                                                     {"components", {handler}},
                                                     {"children",
                                                      {{{"name", "Icon"}, {"components", {{{"type", "Image"}, {"sprite", "pictures/placeholder.png"}}}}},
                                                       {{"name", "Play"}, {"components", {{{"type", "Button"}}}}},
                                                       {{"name", "Ok"}, {"components", {{{"type", "Button"}}}}},
                                                       {{"name", "Close"}, {"components", {{{"type", "Button"}}}}}}}}}));
    world_.frames(1);
}

void PromoWorld::loadListPage(const nlohmann::json& builtInEntries) {
    nlohmann::json components = {{{"type", "MoreAppsHandler"},
                                  {"logOn", true},
                                  {"configFileUrl", server_.url("/descriptor.json")},
                                  {"_moreAppsBtn", "/MoreApps/MoreButton"}},
                                 {{"type", "ListView"}, {"rowTemplate", "templates/Row.json"}}};
    // Without entries the component is left out altogether, instead of being added with an empty
    // list.
    if (!builtInEntries.empty()) components.push_back({{"type", "BuiltInEntries"}, {"android", builtInEntries}});
    world_.loadScene("Menu", nlohmann::json::array({{{"name", "MoreApps"},
                                                     {"components", components},
                                                     {"children", {{{"name", "MoreButton"}, {"components", {{{"type", "Button"}}}}}}}}}));
    world_.frames(1);
}

bool PromoWorld::until(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        // A frame runs before the condition is checked, so even a condition that already holds
        // costs one frame.
        world_.frames(1);
        if (condition()) return true;
        // The pause gives the server real time to answer; frames alone could run through faster
        // than a reply arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int PromoWorld::linesWith(const std::string& fragment) const {
    int count = 0;
    // log() is not const, hence the cast; the lines are merely read. A line holding the fragment
    // twice counts once.
    for (const auto& line : const_cast<PromoWorld*>(this)->log().lines())
        if (line.message.find(fragment) != std::string::npos) ++count;
    return count;
}

std::string PromoWorld::dataFile(const std::string& name) const {
    std::ifstream in(world_.dataDir() / name, std::ios::binary);
    // Keeps a missing file apart from an empty one, which gives an empty string.
    if (!in) return "<none>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool PromoWorld::dataFileExists(const std::string& name) const { return std::filesystem::exists(world_.dataDir() / name); }

} // namespace test
