/*
 * Builds the JSON objects that tests place in a scene: the in-level screens with their sound, and
 * a level manager with the vehicle it creates. Components refer to other objects by absolute path,
 * so renaming an object or moving it under another parent means changing each path that leads to
 * it. One builder only returns data, while the other also writes a template file and therefore has
 * to run before the scene that uses it loads.
 */
#include "common/level_fixtures.hpp"

#include "common/headless_world.hpp"

#include <string>

using nlohmann::json;

namespace test {

namespace {
json panel(const std::string& name, bool active = false) { return {{"name", name}, {"active", active}}; }
json text(const std::string& name, const std::string& value = "") {
    return {{"name", name}, {"components", {{{"type", "Text"}, {"text", value}}}}};
}
} // namespace

json levelScreensObjects() {
    json objectives = json::array();
    // The texts count from 1 and the array from 0, so "Objective 1" is entry 0.
    for (int i = 1; i <= 10; ++i) objectives.push_back("Objective " + std::to_string(i));
    // Apart from the HUD, the screens start inactive, so a test that finds one active knows it was
    // opened during the run.
    return json::array({
        {{"name", "Sound"}, {"tag", "SoundManager"},
         {"components", {{{"type", "SoundManager"}, {"resource", "/Sound/Effects"}}, {{"type", "AudioSource"}}}},
         {"children", {{{"name", "Effects"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}}}}},
        {{"name", "Screens"},
         {"components", {{{"type", "UIManagerObject"},
                          {"UiCanvas", "/Screens/HUD"},
                          {"ObjectivePanel", "/Screens/Objective"},
                          {"objectiveText", "/Screens/Objective/Text"},
                          {"ObjectiveText", objectives},
                          {"pauseMenu", "/Screens/Pause"},
                          {"levelCompleteMenu", "/Screens/Complete"},
                          {"levelFailMenu", "/Screens/Failed"},
                          {"ContinuePannel", "/Screens/Continue"},
                          {"Loading", "/Screens/Loading"},
                          {"DialogShow", "/Screens/Dialog"},
                          {"timerText", "/Screens/HUD/Timer"},
                          {"controlPannel", "/Screens/ControlPanel"}}}},
         {"children", {
             {{"name", "HUD"}, {"children", {text("Timer")}}},
             {{"name", "Objective"}, {"active", false}, {"children", {text("Text")}}},
             panel("Pause"), panel("Complete"), panel("Failed"), panel("Continue"), panel("ControlPanel"),
             {{"name", "Dialog"}, {"active", false}, {"children", {text("Line")}}},
             {{"name", "Loading"}, {"active", false}, {"components", {{{"type", "SceneLoader"}}}}},
         }}},
    });
}

json riderObjects(const HeadlessWorld& world, int laps) {
    auto effect = [](const std::string& name) {
        return json{{"name", name}, {"active", false},
                    {"components", {{{"type", "ParticleSystem"}}, {{"type", "AudioSource"}, {"playOnAwake", false}}}}};
    };
    // The template's own references start with "/Bike", so they resolve only if the instance
    // stands at the scene's root under that name. The file name has to match the entry in Players
    // below.
    world.writeContent("templates/Bike.json",
        json{{"name", "Bike"}, {"tag", "Player"},
             {"components", {{{"type", "TriggerObject"}, {"coinEffect", "/Bike/CoinEffect"}, {"blueNos", "/Bike/BlueNitro"},
                              {"flyCoinEffect", "/Bike/RingEffect"}, {"arrow", "/Bike/Arrow"}},
                             {{"type", "CounterUp"}},
                             {{"type", "AudioSource"}, {"volume", 0.8}}}},
             {"children", {effect("CoinEffect"), effect("BlueNitro"), effect("RingEffect"), {{"name", "Arrow"}, {"components", {{{"type", "LookAt"}}}}}}}}.dump());
    // Levels, Laps and reward hold one entry each, which leaves index 0, that is LEVEL 1, as the
    // only level. Layout and Coins start inactive, so finding either active shows that something
    // switched it on. "/Start" serves both as the career start and as the free mode position.
    return json::array({
        text("HudLaps"), text("HudCoins"), {{"name", "Layout"}, {"active", false}}, {{"name", "Start"}}, {{"name", "Env"}},
        {{"name", "Coins"}, {"active", false}},
        {{"name", "Level"},
         {"components", {{{"type", "LevelManger"}, {"Levels", {"/Layout"}}, {"Players", {"templates/Bike.json"}},
                          {"Playerpositions", {{{"playerposition", "/Start"}}}}, {"AllCoins", "/Coins"},
                          {"carPositionFreeMode", "/Start"}, {"Env", "/Env"}, {"Laps", {laps}}, {"reward", {100}},
                          {"lapsTest", "/HudLaps"}, {"CoinInGamePlay", "/HudCoins"}}}}},
    });
}

} // namespace test
