/*
 * Reads the settings of the test ad network from a JSON file and checks the values' types and
 * ranges on the way. The root object is walked twice: the first pass gathers the keys shared by
 * the three kinds of ad, the second handles the remaining keys and the objects of single kinds.
 * SettingsReader carries the file name, so the std::runtime_error it throws says which file is at
 * fault. A file that cannot be opened is not an error but gives an empty result.
 */
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/ads/test_ad_network.hpp"

namespace eng::ads {

namespace {

struct SettingsReader {
    std::string file;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(file + ": " + where + what);
    }
    double number(const nlohmann::json& v, const std::string& key, double low, double high) const {
        if (!v.is_number()) fail(key, " must be a number");
        const double n = v.get<double>();
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(n >= low && n <= high)) fail(key, " must be between " + std::to_string(low) + " and " + std::to_string(high));
        return n;
    }
    std::string text(const nlohmann::json& v, const std::string& key) const {
        if (!v.is_string()) fail(key, " must be a text");
        return v.get<std::string>();
    }
    // A key of one kind of ad; false when the key is not one of them.
    bool kindKey(const std::string& key, const nlohmann::json& v, TestAdNetworkSettings::Kind& kind, const std::string& where) const {
        // failureCode takes a number with a fraction, and the cast cuts it off: 2.9 becomes 2.
        if (key == "fillRate") kind.fillRate = number(v, where + key, 0.0, 1.0);
        else if (key == "loadSeconds") kind.loadSeconds = number(v, where + key, 0.0, 3600.0);
        else if (key == "failureCode") kind.failureCode = static_cast<int>(number(v, where + key, 0.0, 1000.0));
        else if (key == "failureMessage") kind.failureMessage = text(v, where + key);
        else return false;
        return true;
    }
};

} // namespace

std::optional<TestAdNetworkSettings> readTestAdNetworkSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    const SettingsReader reader{file.string()};
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        reader.fail("", std::string(" is not JSON: ") + e.what());
    }
    if (!root.is_object()) reader.fail("", " must hold one JSON object");

    TestAdNetworkSettings settings;
    TestAdNetworkSettings::Kind common;
    // Keys for all kinds first, so that a kind's own keys override them wherever they stand.
    for (const auto& [key, value] : root.items())
        reader.kindKey(key, value, common, "");
    // This copy has to come before the second pass, which then changes single kinds. With
    // {"banner": {"fillRate": 0.2}, "fillRate": 0.9} banner ends at 0.2, interstitial and rewarded
    // at 0.9.
    settings.banner = settings.interstitial = settings.rewarded = common;
    for (const auto& [key, value] : root.items()) {
        // The first pass has already applied the shared keys; scratch is thrown away and the call
        // only recognises them, so they are not reported as unknown.
        TestAdNetworkSettings::Kind scratch;
        if (reader.kindKey(key, value, scratch, "")) continue;
        // The upper bound for seed is the largest 32-bit unsigned value, so its cast cannot
        // overflow.
        if (key == "videoSeconds") settings.videoSeconds = reader.number(value, key, 0.0, 3600.0);
        else if (key == "rewardType") settings.rewardType = reader.text(value, key);
        else if (key == "rewardAmount") settings.rewardAmount = reader.number(value, key, 0.0, 1e9);
        else if (key == "seed") settings.seed = static_cast<std::uint32_t>(reader.number(value, key, 0.0, 4294967295.0));
        else if (key == "banner" || key == "interstitial" || key == "rewarded") {
            if (!value.is_object()) reader.fail(key, " must be an object");
            auto& kind = key == "banner" ? settings.banner : key == "interstitial" ? settings.interstitial : settings.rewarded;
            for (const auto& [inner, v] : value.items())
                if (!reader.kindKey(inner, v, kind, key + "."))
                    reader.fail(key + "." + inner, ": unknown key");
        } else {
            reader.fail(key, ": unknown key");
        }
    }
    return settings;
}

} // namespace eng::ads
