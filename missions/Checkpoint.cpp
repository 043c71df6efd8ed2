/*
 * Keeps a list of numbered handlers and runs them when the player's vehicle enters the trigger.
 */
#include "missions/Checkpoint.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"

// Numbers start at 1 and are not reused, so 0 can stand for no subscription.
Checkpoint::Subscription Checkpoint::subscribe(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void Checkpoint::unsubscribe(Subscription subscription) {
    std::erase_if(handlers_, [subscription](const auto& h) { return h.first == subscription; });
}

void Checkpoint::onTriggerEnter(eng::GameObject& other) {
    if (!isPlayerVehicle(other)) return;
    log().info("Activate");
    // A handler may unsubscribe itself and move the chain on; run a copy.
    const auto handlers = handlers_;
    // A handler unsubscribed during this loop still runs this once, from the copy.
    for (const auto& [id, handler] : handlers) handler();
}

void Checkpoint::reflect(eng::TypeRegistry& types) { types.add<Checkpoint>("Checkpoint"); }
