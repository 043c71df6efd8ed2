/*
 * Passes a button's request to the live rewarded-video controller, or logs an error when there is
 * none.
 */
#include "services/WatchVideo.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "services/RewardedAdsController.hpp"

void WatchVideo::ShowRewardedAd() {
    // Looked up on every call, so no pointer is kept.
    if (RewardedAdsController* controller = RewardedAdsController::Instance.get()) controller->ShowRewardedAd();
    else log().error("WatchVideo: no RewardedAdsController is live");
}

void WatchVideo::reflect(eng::TypeRegistry& types) { types.add<WatchVideo>("WatchVideo").op("ShowRewardedAd", &WatchVideo::ShowRewardedAd); }
