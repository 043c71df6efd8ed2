#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.hpp"

namespace eng { class TypeRegistry; }

// A gate of a checkpoint chain: anything that enters its trigger volume passes it.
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
