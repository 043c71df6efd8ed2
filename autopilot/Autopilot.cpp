#include "autopilot/Autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "autopilot/RideRules.hpp"
#include "autopilot/WorldProbe.hpp"
#include "engine/engine.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/ui/ui.hpp"
#include "play/GameController.hpp"
#include "play/LevelManger.hpp"
#include "play/UIGameController.hpp"

namespace skyshift {

namespace {
constexpr const char* kThrottle = "throttle";
constexpr const char* kReverse = "reverse";
constexpr const char* kLeft = "left";
constexpr const char* kRight = "right";
constexpr float kKmhPerMetreSecond = 3.6f;

constexpr double kJudgeEvery = 0.5;        // seconds of game time between looks at the way to the goal
constexpr float kInTheAir = 3.f;           // metres above its ground a goal needs a flight
constexpr float kStopInside = 1.5f;        // metres from a zone's centre the bike stands still
constexpr float kFollowGap = 10.f;         // metres behind what is followed
constexpr float kCarefulSpeed = 12.f;      // m/s, under the speed at which running into something throws the rider
constexpr float kCarefulNear = 30.f;       // metres: closer than this to a followed runner, ride carefully
constexpr float kLookAheadSeconds = 1.6f;  // obstacles within this many seconds of riding are steered round
constexpr float kLaneAhead = 12.f;         // metres ahead watched for other riders
constexpr float kLaneHalfWidth = 3.f;      // metres either side of the heading
constexpr float kObstacleMargin = 4.f;     // metres short of an obstacle the careful speed is reached
constexpr float kStuckSpeed = 0.5f;        // m/s
constexpr double kStuckAfter = 2.0;        // seconds of game time with the throttle open and no speed
constexpr double kBackUpFor = 1.5;         // seconds of game time backing out
constexpr float kCruiseAboveGround = 25.f; // metres a flight keeps above the ground on its way
constexpr float kLowestFlight = 30.f;      // world metres: a flight on its way keeps at least this high
constexpr float kClearance = 6.f;          // metres above the ground ahead a flight keeps
constexpr float kLandingRange = 160.f;     // metres to a goal on dry ground from which a flight sinks to land
constexpr float kDryAhead = 140.f;         // metres ahead a landing flight needs dry ground

ride::Handling handlingOf(const eng::MotorbikeController& bike) {
    ride::Handling h;
    h.topSpeed = bike.topSpeed / kKmhPerMetreSecond;
    h.turnRate = bike.handling;
    h.brakeDeceleration = bike.brakeDeceleration;
    return h;
}

eng::Vec3 ahead(eng::Vec3 from, float headingDeg, float metres) {
    const float r = glm::radians(headingDeg);
    return from + eng::Vec3{std::sin(r), 0.f, std::cos(r)} * metres;
}
} // namespace

Autopilot::Autopilot(eng::Engine& engine, AutopilotSettings settings)
    : engine_(engine), settings_(settings), screens_(engine), result_(engine) {
    hook_ = engine.addFrameStartHook([this] { frame(); });
    std::string line = "autopilot on";
    if (settings.throttle < 1.f) line += ", throttle held at " + std::to_string(std::lround(settings.throttle * 100.f)) + " %";
    if (settings.pressNext) line += ", going on to the next level";
    engine.log().info(line);
}

Autopilot::~Autopilot() {
    engine_.removeFrameStartHook(hook_);
    letGo();
}

void Autopilot::install(eng::Engine& engine, AutopilotSettings settings) {
    engine.setService<Autopilot>(std::make_shared<Autopilot>(engine, settings));
}

void Autopilot::frame() {
    result_.frame();
    if (screens_.frame(engine_.time().realtime(), settings_.pressNext)) return letGo();
    LevelManger* level = LevelManger::instance;
    eng::GameObject* vehicle = level ? level->selectPlayer.get() : nullptr;
    if (!vehicle || !vehicle->activeInHierarchy() || engine_.time().timeScale() <= 0.f) return letGo();
    if (level_.get() != &level->gameObject()) {
        level_ = &level->gameObject();
        goals_.reset();
        goal_ = {};
        judgedAt_ = slowSince_ = backUpUntil_ = -1.0;
    }

    WorldProbe probe(engine_, *vehicle);
    auto* flight = vehicle->getComponent<eng::FlightController>();
    auto* bike = vehicle->getComponent<eng::MotorbikeController>();
    const bool flying = flight && flight->enabled();
    const float speed = flying ? flight->commandedForwardSpeed() : bike ? bike->forwardSpeed() : 0.f;

    Goal goal = goals_.find(*vehicle, std::max(speed, 0.f), probe);
    if (!(goal == goal_)) {
        if (goal.object) engine_.log().info("autopilot: heading for the " + goal.what + " " + goal.object->path());
        judgedAt_ = -1.0;
    }
    goal_ = goal;
    judgeGoal(*vehicle, probe, flying);

    if (flying) fly(*vehicle, *flight, probe);
    else if (bike && bike->enabled()) ride(*vehicle, *bike, probe);
    else letGo();
}

// Whether the way to the goal needs wings: looked at again every half second, as the goal
// and the rider move.
void Autopilot::judgeGoal(eng::GameObject& vehicle, const WorldProbe& probe, bool flying) {
    const double now = engine_.time().time();
    if (judgedAt_ >= 0.0 && now - judgedAt_ < kJudgeEvery) return;
    judgedAt_ = now;
    goalInTheAir_ = goalAcrossWater_ = false;
    if (goal_.arrival == Goal::Arrival::None) return;
    if (goal_.arrival == Goal::Arrival::Pass) {
        const auto ground = probe.groundBelow(goal_.point);
        goalInTheAir_ = !ground || goal_.point.y - *ground > kInTheAir;
    }
    const eng::Vec3 from = vehicle.transform().position();
    goalAcrossWater_ = probe.waterBetween(from, goal_.point) || (flying && probe.waterBelow(from));
}

void Autopilot::ride(eng::GameObject& vehicle, eng::MotorbikeController& bike, const WorldProbe& probe) {
    const double now = engine_.time().time();
    if ((goalInTheAir_ || goalAcrossWater_) && takeOff()) return letGo();

    const ride::Handling handling = handlingOf(bike);
    const eng::Vec3 at = vehicle.transform().position();
    const float heading = bike.heading();
    const float speed = bike.forwardSpeed();
    const float distance = ride::distanceAcross(at, goal_.point);
    float off = ride::bearing(heading, ride::headingTo(at, goal_.point));

    float wanted = 0.f;
    switch (goal_.arrival) {
    case Goal::Arrival::None: break;
    case Goal::Arrival::Pass:
        wanted = std::min({handling.topSpeed, ride::cornerSpeed(handling, distance, off), goal_.speedCap});
        break;
    case Goal::Arrival::Stop:
        wanted = distance < kStopInside ? 0.f
                                        : std::min(ride::cornerSpeed(handling, distance, off),
                                                   ride::stoppingSpeed(handling, distance - kStopInside));
        break;
    case Goal::Arrival::Follow:
        wanted = std::clamp(goal_.followSpeed + (distance - kFollowGap) * 0.6f, 0.f, handling.topSpeed);
        if (distance < kCarefulNear) wanted = std::min(wanted, kCarefulSpeed);
        wanted = std::min(wanted, ride::cornerSpeed(handling, distance, off));
        break;
    }

    // Something solid in the way: turn to the nearest free direction on the goal's side, and
    // come down, within braking distance, to a speed at which touching it does no harm. The
    // rider's own check looks along the heading, so that is watched as well as the way; only
    // once both are clear is the bike let go fast again.
    if (wanted > 0.f) {
        const float reach = 5.f + std::max(speed, 0.f) * kLookAheadSeconds;
        std::optional<float> nearest = probe.obstacleAhead(at, heading, reach);
        if (const auto inTheWay = probe.obstacleAhead(at, heading + off, reach)) {
            nearest = std::min(nearest.value_or(*inTheWay), *inTheWay);
            for (float turn : {25.f, -25.f, 50.f, -50.f, 80.f, -80.f}) {
                const float side = off >= 0.f ? turn : -turn;
                if (!probe.obstacleAhead(at, heading + off + side, reach)) {
                    off += side;
                    break;
                }
            }
        }
        if (nearest) wanted = std::min(wanted, std::hypot(kCarefulSpeed, ride::stoppingSpeed(handling, *nearest - kObstacleMargin)));
        // Riders close in front may swerve into the lane at any moment: never be fast behind them.
        if (const auto rider = probe.riderInLane(at, heading, kLaneAhead, kLaneHalfWidth))
            wanted = std::min(wanted, std::hypot(kCarefulSpeed, ride::stoppingSpeed(handling, *rider - kObstacleMargin)));
    }

    ride::Hands hands = ride::ride(speed, off, wanted);
    // Held against something without moving: back out for a moment, steering the other way.
    if (hands.throttle && std::abs(speed) < kStuckSpeed) {
        if (slowSince_ < 0.0) slowSince_ = now;
        if (now - slowSince_ > kStuckAfter) {
            backUpUntil_ = now + kBackUpFor;
            slowSince_ = -1.0;
        }
    } else {
        slowSince_ = -1.0;
    }
    if (now < backUpUntil_) hands = {false, true, off >= 0.f ? -1.f : 1.f};

    holdThrottle(hands.throttle);
    hold(kReverse, hands.brake);
    steer(hands.steer);
}

void Autopilot::fly(eng::GameObject& vehicle, eng::FlightController& flight, const WorldProbe& probe) {
    holdThrottle(false);
    hold(kReverse, false);
    const eng::Vec3 at = vehicle.transform().position();
    const float heading = flight.heading();
    const float distance = ride::distanceAcross(at, goal_.point);
    const float off = ride::bearing(heading, ride::headingTo(at, goal_.point));
    const float speed = flight.commandedForwardSpeed();
    steer(goal_.arrival == Goal::Arrival::None ? 0.f : ride::flightSteer(speed, flight.turnRate, distance, off));

    // Height: the goal's own in the air; on the way, well above the ground ahead; sink to land
    // once the goal is on dry ground near enough and the ground ahead is dry too.
    float ground = probe.groundBelow(at).value_or(0.f);
    for (float metres : {40.f, 80.f})
        ground = std::max(ground, probe.groundBelow(ahead(at, heading, metres)).value_or(ground));
    float wanted = std::max(ground + kCruiseAboveGround, kLowestFlight);
    const bool landing = !goalInTheAir_ && !goalAcrossWater_ && distance < kLandingRange &&
                         !probe.waterBetween(at, ahead(at, heading, kDryAhead));
    if (goalInTheAir_) wanted = std::max(goal_.point.y, ground + kClearance);
    else if (landing || goal_.arrival == Goal::Arrival::None) wanted = ground - 20.f;

    UIGameController* controls = UIGameController::runtime;
    eng::Slider* slider = controls ? controls->slider.get() : nullptr;
    if (!slider || !slider->isActiveAndEnabled()) return;
    const float value = std::clamp(ride::heightSlider(at.y, wanted, eng::FlightController::kHoverEngineForce, flight.climbRate,
                                                      flight.maxVerticalSpeed),
                                   slider->minValue, slider->maxValue);
    if (std::abs(value - slider->value()) > 0.25f) slider->setValue(value);
}

bool Autopilot::takeOff() {
    GameController* controller = GameController::instance;
    eng::GameObject* fly = controller ? controller->flybutton.get() : nullptr;
    auto* button = fly ? fly->getComponent<eng::Button>() : nullptr;
    if (!button || !button->click()) return false;
    engine_.log().info("autopilot: taking off for the " + goal_.what);
    pulse_.reset();
    return true;
}

void Autopilot::steer(float amount) {
    const SteerPulse::Key key = pulse_.next(amount);
    hold(kLeft, key == SteerPulse::Key::Left);
    hold(kRight, key == SteerPulse::Key::Right);
}

void Autopilot::hold(const char* input, bool down) {
    if (down) engine_.input().press(input);
    else engine_.input().release(input);
}

// Fully pressed as a key holds it, or held partly as a trigger would be.
void Autopilot::holdThrottle(bool open) {
    if (settings_.throttle >= 1.f) return hold(kThrottle, open);
    engine_.input().setAmount(kThrottle, open ? settings_.throttle : 0.f);
}

void Autopilot::letGo() {
    for (const char* input : {kThrottle, kReverse, kLeft, kRight}) engine_.input().release(input);
    engine_.input().setAmount(kThrottle, 0.f);
    pulse_.reset();
}

} // namespace skyshift
