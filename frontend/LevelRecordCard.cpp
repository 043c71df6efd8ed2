/*
 * Fills the level button's two labels once at start from the stored records, so a later change in
 * the store does not show until the card starts again.
 */
#include "frontend/LevelRecordCard.hpp"

#include "core/LevelRecords.hpp"
#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"

void LevelRecordCard::start() {
    const bool unlocked = PrefsManager::GetLevelLocking() >= ID;
    if (require(starsText, "starsText")) starsText->text = unlocked ? records::starsText(PrefsManager::GetBestStars(ID)) : "";
    if (!require(bestText, "bestText")) return;
    // A locked level and a level without a stored time both end as nullopt, which blanks the
    // label.
    const auto best = unlocked ? PrefsManager::GetBestTime(ID) : std::nullopt;
    bestText->text = best ? "best " + records::clockText(*best) : "";
}

void LevelRecordCard::reflect(eng::TypeRegistry& types) {
    types.add<LevelRecordCard>("LevelRecordCard")
        .field("ID", &LevelRecordCard::ID)
        .field("starsText", &LevelRecordCard::starsText)
        .field("bestText", &LevelRecordCard::bestText);
}
