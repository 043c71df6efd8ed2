/*
 * Prepares promotion content for a test and serves its sample over a loopback server. One function
 * fills a temporary folder and redirects its templates; the other reads the sample from that
 * folder, so the folder must be filled first.
 */
#include "common/promo_sample.hpp"

#include "common/text_files.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace test {

namespace fs = std::filesystem;
using nlohmann::json;


void pointPromotionAt(const TempDir& content, const std::string& descriptorUrl) {
    fs::copy(SKYSHIFT_CONTENT_DIR, content.path(), fs::copy_options::recursive);
    for (const char* name : {"PromoPanel.json", "MoreAppsPage.json", "NativeAdCard.json"}) {
        const std::string file = std::string("templates/promo/") + name;
        // Empty text makes json::parse throw, so a template without content stops the test here.
        json stored = json::parse(readTextOrEmpty(content.path() / file));
        for (auto& component : stored["components"])
            if (component.contains("configFileUrl")) component["configFileUrl"] = descriptorUrl;
        content.write(file, stored.dump(1));
    }
}

void servePromotionSample(const TempDir& content, LoopbackServer& server) {
    const fs::path sample = content.path() / "promo" / "sample";
    json descriptor = json::parse(readTextOrEmpty(sample / "descriptor.json"));
    for (auto& app : descriptor["AppsList-Android"]) {
        // Only the last part of the address is kept: one ending in /a/icon.png gives icon.png,
        // looked up beside the descriptor.
        const std::string icon = fs::path(app["IconUrl"].get<std::string>()).filename().string();
        server.serve("/sample/" + icon, readTextOrEmpty(sample / icon));
        app["IconUrl"] = server.url("/sample/" + icon);
    }
    // Served last, once the icon addresses in it point at the server.
    server.serve("/sample/descriptor.json", descriptor.dump(1));
}

} // namespace test
