/*
 * Polls the balance every frame but rewrites the text only when the number differs from the one
 * last shown.
 */
#include "ambient/showallcoin.hpp"

#include <string>

#include "core/PrefsManager.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/ui.hpp"

void showallcoin::update() {
    const int coins = PrefsManager::GetCoinsValue();
    // `shown_` starts empty, which equals no integer, so even a balance of 0 is written the first
    // time.
    if (shown_ == coins) return;
    auto* text = gameObject().getComponent<eng::Text>();
    if (!text) return reportMissing("Text");
    text->text = std::to_string(coins);
    // Set only once the text is written, so a missing Text is not taken for a balance shown.
    shown_ = coins;
}

void showallcoin::reflect(eng::TypeRegistry& types) { types.add<showallcoin>("showallcoin"); }
