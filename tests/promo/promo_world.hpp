#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/loopback_server.hpp"
#include "common/test_pictures.hpp"

namespace test {

// One promoted app as the loopback server offers it.
struct ServedApp {
    std::string title;
    std::string id;
    Rgba colour;
    LoopbackServer::Answer icon = LoopbackServer::Answer::Body;
};

// A headless engine with a data folder, a loopback server for descriptors and icons, and
// quick download limits; scenes hold a promotion panel or list page built from a few lines.
class PromoWorld {
public:
    PromoWorld();

    HeadlessWorld& world() { return world_; }
    LoopbackServer& server() { return server_; }
    eng::Engine& engine() { return world_.engine(); }
    eng::Log& log() { return world_.log(); }

    // The descriptor text for `apps`, with "Version" written as `versionJson` (raw JSON,
    // empty for none); icon addresses point at "/v<tag>/icon<i>.png" on the server.
    std::string descriptor(const std::string& versionJson, const std::vector<ServedApp>& apps, const std::string& tag) const;
    // Serves the descriptor at "/descriptor.json" and each app's icon; returns the text.
    std::string serve(const std::string& versionJson, const std::vector<ServedApp>& apps, const std::string& tag);
    // Puts a descriptor and its icons in the data folder, as an earlier run left them.
    void cache(const std::string& descriptorFile, const std::string& iconPrefix, const std::string& text,
               const std::vector<ServedApp>& apps) const;

    // Scenes: "/Panel" with a handler of `type` (SelfCrossPromotionHandler or
    // NativeAdsHandler) and children Icon, Play, Ok, Close; "/MoreApps" with MoreAppsHandler,
    // a ListView of rows "templates/Row.json", the built-in entries given, and child MoreButton.
    // Each steps the frame in which the scene comes in and its components start.
    void loadPanel(const std::string& type = "SelfCrossPromotionHandler", bool logOn = true, const std::string& url = "");
    void loadListPage(const nlohmann::json& builtInEntries = nlohmann::json::array());

    // Steps frames (with a little real time for the server) until `condition` holds; false
    // after 10 s.
    bool until(const std::function<bool()>& condition);
    int linesWith(const std::string& fragment) const;
    std::string dataFile(const std::string& name) const; // its content, "<none>" when missing
    bool dataFileExists(const std::string& name) const;

    static constexpr const char* kOwnId = "com.orvane.skyshift";

private:
    HeadlessWorld world_;
    LoopbackServer server_;
};

} // namespace test
