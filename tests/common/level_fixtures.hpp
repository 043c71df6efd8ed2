#pragma once

#include <nlohmann/json.hpp>

namespace test {

class HeadlessWorld;

// The in-level screens: "/Screens" with UIManagerObject and every screen it drives (HUD,
// objective panel, pause, complete, failed, continue, dialog box, loading screen with a
// scene loader), and "/Sound" with the SoundManager and its effects child. Objectives are
// "Objective 1" ... "Objective 10".
nlohmann::json levelScreensObjects();

// A LevelManger on "/Level" with one career layout of `laps` laps and a HUD laps text; it
// instantiates the vehicle template "templates/Bike.json" (written into `world`'s content):
// "/Bike" with TriggerObject, CounterUp, coin, nitro and ring effects, a sound, and the pointer
// arrow "/Bike/Arrow" with its LookAt. Store
// "Mode" = "CareerMode" and "LEVEL" = 1 before loading.
nlohmann::json riderObjects(const HeadlessWorld& world, int laps);

} // namespace test
