#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/engine.hpp"
#include "engine/platform/ping.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/type_registry.hpp"

// Whether the network answers quickly right now: pings an address and reports through a
// callback. Shared by the connectivity-check classes, each with its own registered instance.
template <class Self> class PingCheck : public eng::Component {
public:
    static constexpr int kUsableMilliseconds = 120; // answers at or above this are too slow
    using Action = std::function<void(bool usable, const eng::Ping& ping)>;

    float timeOut = 1.f;  // game seconds to wait for the answer
    float tempTime = 0.f; // game seconds waited so far, shared by the running checks
    bool busy = false;    // a CheckInternetConnection check runs
    std::string fixedAddress = "8.8.8.8"; // the well-known public address CheckInternetConnection pings

    static inline eng::ComponentRef<Self> _instance; // the first one created

    void awake() override {
        if (!_instance) _instance = static_cast<Self*>(this);
    }

    // Dropped without a callback while an earlier such check runs.
    void CheckInternetConnection(Action action) {
        if (busy) return;
        busy = true;
        startRoutine(StartPing(fixedAddress, std::move(action)));
    }

    void CheckPing(const std::string& ip, Action action) { startRoutine(StartPing(ip, std::move(action))); }

    eng::Routine StartPing(std::string ip, Action action) {
        const std::shared_ptr<eng::Ping> ping = eng::PingService::of(engine()).send(ip);
        while (!ping->isDone() && tempTime < timeOut) {
            tempTime += engine().time().deltaTime();
            co_await eng::EndOfFrame{};
        }
        PingFinished(*ping, action);
    }

    void PingFinished(const eng::Ping& p, const Action& action) {
        const float waited = tempTime;
        const float limit = timeOut;
        busy = false;
        tempTime = 0.f;
        // When the wait ran out the answer time does not count, whatever it is.
        const bool usable = waited < limit && p.time() < kUsableMilliseconds;
        if (action) action(usable, p);
    }

    // The operations for scene bindings and scripts, which log the answer.
    void CheckInternetConnectionAndLog() {
        CheckInternetConnection([this](bool usable, const eng::Ping& p) { logAnswer(usable, p); });
    }
    void CheckPingAndLog(std::string ip) {
        CheckPing(ip, [this](bool usable, const eng::Ping& p) { logAnswer(usable, p); });
    }

    static void reflectAs(eng::TypeRegistry& types, const char* name) {
        // Members of this base, seen as members of the registered class.
        types.add<Self>(name)
            .field("timeOut", static_cast<float Self::*>(&PingCheck::timeOut))
            .field("tempTime", static_cast<float Self::*>(&PingCheck::tempTime))
            .field("busy", static_cast<bool Self::*>(&PingCheck::busy))
            .field("fixedAddress", static_cast<std::string Self::*>(&PingCheck::fixedAddress))
            .op("CheckInternetConnection", static_cast<void (Self::*)()>(&PingCheck::CheckInternetConnectionAndLog))
            .op("CheckPing", static_cast<void (Self::*)(std::string)>(&PingCheck::CheckPingAndLog));
    }

private:
    void logAnswer(bool usable, const eng::Ping& p) {
        log().info(typeName() + ": " + p.ip() + (usable ? " usable" : " not usable") +
                   (p.isDone() ? ", answered in " + std::to_string(p.time()) + " ms" : ", no answer"));
    }
};
