// The ten vehicles side by side on one long straight at full throttle: top speed and the time
// from 0 to 100 km/h must grow with the price the showroom asks.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <fstream>
#include <optional>

#include "common/headless_world.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/physics/rigidbody.hpp"

using nlohmann::json;

namespace {

constexpr int kVehicleCount = 10;

// The price passed by the unlock button inside the object, or nothing.
std::optional<int> unlockPrice(const json& o) {
    for (const auto& c : o.value("components", json::array()))
        if (c["type"] == "Button")
            for (const auto& b : c.value("onClick", json::array()))
                if (b["operation"] == "UnlockDog") return std::stoi(b["args"][0].get<std::string>());
    for (const auto& child : o.value("children", json::array()))
        if (auto price = unlockPrice(child)) return price;
    return std::nullopt;
}

// The amounts the panel's texts name ("PRICE 500", "UNLOCK 500").
void shownPrices(const json& o, std::vector<int>& out) {
    for (const auto& c : o.value("components", json::array()))
        if (c["type"] == "Text") {
            const std::string text = c.value("text", "");
            for (const std::string prefix : {"PRICE ", "UNLOCK "})
                if (text.rfind(prefix, 0) == 0) out.push_back(std::stoi(text.substr(prefix.size())));
        }
    for (const auto& child : o.value("children", json::array())) shownPrices(child, out);
}

// The unlock price of each vehicle, from its showroom panel ("Panel1" ... "Panel9"); vehicle 0
// is owned from the start and has no unlock button. The panel's texts must name that price.
std::vector<int> showroomPrices(const std::filesystem::path& content) {
    std::ifstream in(content / "scenes" / "MenuScene.json");
    const json scene = json::parse(in);
    std::vector<int> prices(kVehicleCount, 0);
    std::function<void(const json&)> walk = [&](const json& o) {
        const std::string name = o["name"];
        if (name.rfind("Panel", 0) == 0 && name.size() == 6 && std::isdigit(static_cast<unsigned char>(name[5]))) {
            const int v = name[5] - '0';
            if (auto price = unlockPrice(o)) prices.at(v) = *price;
            std::vector<int> shown;
            shownPrices(o, shown);
            for (int amount : shown) EXPECT_EQ(amount, prices.at(v)) << "the panel of vehicle " << v << " names another price";
        }
        for (const auto& child : o.value("children", json::array())) walk(child);
    };
    for (const auto& o : scene["objects"]) walk(o);
    return prices;
}

// The figures card of each vehicle's showroom panel ("Stats").
std::vector<std::string> showroomCards(const std::filesystem::path& content) {
    std::ifstream in(content / "scenes" / "MenuScene.json");
    const json scene = json::parse(in);
    std::vector<std::string> cards(kVehicleCount);
    std::function<void(const json&, int)> walk = [&](const json& o, int panel) {
        const std::string name = o["name"];
        if (name.rfind("Panel", 0) == 0 && name.size() == 6 && std::isdigit(static_cast<unsigned char>(name[5]))) panel = name[5] - '0';
        if (name == "Stats" && panel >= 0)
            for (const auto& c : o.value("components", json::array()))
                if (c["type"] == "Text") cards.at(panel) = c["text"];
        for (const auto& child : o.value("children", json::array())) walk(child, panel);
    };
    for (const auto& o : scene["objects"]) walk(o, -1);
    return cards;
}

struct Measured {
    float topKmh = 0.f;
    std::optional<double> to100;
    float turnDegPerSecond = 0.f;
    std::optional<double> to30m; // climbing out after take-off
    float flightKmh = 0.f;
};

} // namespace

TEST(VehicleHandlingTest, TopSpeedAndAccelerationRiseWithThePrice) {
    test::HeadlessWorld world({.copyGameContent = true});
    json objects = json::array();
    // Three kilometres of flat road in 100 m tiles (one huge box loses precision far from its
    // middle), wide enough for the ten side by side, 8 m apart.
    for (int tile = 0; tile < 30; ++tile)
        objects.push_back({{"name", "Straight" + std::to_string(tile)}, {"position", {36, -0.5, 100 * tile}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {120, 1, 100}}}}}});
    for (int v = 0; v < kVehicleCount; ++v)
        objects.push_back({{"name", "Bike" + std::to_string(v)}, {"template", "templates/vehicles/Bike" + std::to_string(v) + ".json"},
                           {"position", {8 * v, 0.05, 0}}});
    world.loadScene("Straight", objects);
    world.frames(1);
    std::vector<eng::MotorbikeController*> bikes;
    for (int v = 0; v < kVehicleCount; ++v) {
        auto& bike = world.component<eng::MotorbikeController>("/Bike" + std::to_string(v));
        bike.readPlayerInput = false;
        bike.forwardThrottle = 1.f;
        bikes.push_back(&bike);
    }
    std::vector<Measured> measured(kVehicleCount);
    const double step = 1.0 / 60.0;
    for (int frame = 1; frame <= 45 * 60; ++frame) {
        world.frames(1, step);
        for (int v = 0; v < kVehicleCount; ++v) {
            const float kmh = bikes[v]->forwardSpeed() * 3.6f;
            measured[v].topKmh = std::max(measured[v].topKmh, kmh);
            if (!measured[v].to100 && kmh >= 100.f) measured[v].to100 = frame * step;
        }
    }

    // Then full steer for half a second at top speed: how fast the heading turns.
    std::vector<float> headings;
    for (auto* bike : bikes) {
        headings.push_back(bike->heading());
        bike->steerInput = 1.f;
    }
    world.frames(30, step);
    for (int v = 0; v < kVehicleCount; ++v)
        measured[v].turnDegPerSecond = std::remainder(bikes[v]->heading() - headings[v], 360.f) / 0.5f;

    // Then take off as the game does (the riding controller off, the flight controller on) and
    // time the climb to 30 m; the speed over the ground after 6 s is the flight's cruise.
    std::vector<float> startY;
    for (int v = 0; v < kVehicleCount; ++v) {
        const std::string path = "/Bike" + std::to_string(v);
        bikes[v]->setEnabled(false);
        world.component<eng::FlightController>(path).setEnabled(true);
        startY.push_back(bikes[v]->transform().position().y);
    }
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        world.frames(1, step);
        for (int v = 0; v < kVehicleCount; ++v)
            if (!measured[v].to30m && bikes[v]->transform().position().y - startY[v] >= 30.f) measured[v].to30m = frame * step;
    }
    for (int v = 0; v < kVehicleCount; ++v) {
        const eng::Vec3 velocity = world.component<eng::Rigidbody>("/Bike" + std::to_string(v)).velocity();
        measured[v].flightKmh = std::hypot(velocity.x, velocity.z) * 3.6f;
    }

    const auto prices = showroomPrices(world.contentDir());
    std::printf("vehicle | price | top speed km/h | 0-100 km/h s | turn at top speed deg/s | mass kg | flight km/h | climb to 30 m s\n");
    for (int v = 0; v < kVehicleCount; ++v)
        std::printf("%d | %d | %.1f | %.2f | %.1f | %.0f | %.1f | %.2f\n", v, prices[v], measured[v].topKmh,
                    measured[v].to100.value_or(-1.0), measured[v].turnDegPerSecond,
                    world.component<eng::Rigidbody>("/Bike" + std::to_string(v)).mass(), measured[v].flightKmh,
                    measured[v].to30m.value_or(-1.0));

    // The showroom tells the player what was measured here.
    const auto cards = showroomCards(world.contentDir());
    for (int v = 0; v < kVehicleCount; ++v) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "TOP SPEED %.0f km/h\n0-100 km/h %.1f s\nFLIGHT %.0f km/h", measured[v].topKmh,
                      measured[v].to100.value_or(0.0), measured[v].flightKmh);
        EXPECT_EQ(cards[v], expected) << "the showroom card of vehicle " << v;
    }

    EXPECT_EQ(prices[0], 0) << "vehicle 0 is owned from the start";
    for (int v = 0; v < kVehicleCount; ++v) {
        ASSERT_TRUE(measured[v].to100) << "vehicle " << v << " never reached 100 km/h";
        if (v == 0) continue;
        if (v == 5) EXPECT_EQ(prices[v], prices[v - 1]) << "vehicles 4 and 5 share one ownership flag, so one price";
        else EXPECT_GT(prices[v], prices[v - 1]) << v;
        EXPECT_GT(measured[v].topKmh, measured[v - 1].topKmh + 2.f) << "vehicle " << v << " is not faster";
        EXPECT_LT(*measured[v].to100, *measured[v - 1].to100 - 0.05) << "vehicle " << v << " does not accelerate harder";
        const std::string path = "/Bike" + std::to_string(v), before = "/Bike" + std::to_string(v - 1);
        EXPECT_GT(measured[v].turnDegPerSecond, measured[v - 1].turnDegPerSecond) << "vehicle " << v << " does not turn quicker";
        EXPECT_GT(world.component<eng::Rigidbody>(path).mass(), world.component<eng::Rigidbody>(before).mass()) << v;
        EXPECT_GT(measured[v].flightKmh, measured[v - 1].flightKmh + 1.f) << "vehicle " << v << " does not fly faster";
        ASSERT_TRUE(measured[v].to30m && measured[v - 1].to30m) << "vehicle " << v << " or the one before did not climb 30 m";
        EXPECT_LT(*measured[v].to30m, *measured[v - 1].to30m) << "vehicle " << v << " does not climb harder";
    }
}
