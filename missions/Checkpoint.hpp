#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A gate of a checkpoint chain: the player's vehicle entering its trigger volume passes it.
// Opponents, police and thieves ride through without counting; their progress is their own.
class Checkpoint : public eng::Component {
public:
    using Handler = std::function<void()>;
    using Subscription = std::uint64_t;

    // The CheckpointActivated notification.
    Subscription subscribe(Handler handler);
    void unsubscribe(Subscription subscription);
    bool hasSubscribers() const { return !handlers_.empty(); }

    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);

private:
    std::vector<std::pair<Subscription, Handler>> handlers_;
    Subscription next_ = 1;
};
