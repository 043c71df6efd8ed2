#include "services/RewardedAdsController.hpp"

#include "engine/engine.hpp"
#include "engine/platform/toasts.hpp"
#include "services/AdMob_VK.hpp"

void RewardedAdsController::awake() {
    engine().dontDestroyOnLoad(gameObject());
    if (!Instance) Instance = this;
}

void RewardedAdsController::ShowRewardedAd() {
    // Before the ad service has started there is no video: the player hears the same as for one
    // still loading.
    if (!AdMob_VK::rewardedAd || !AdMob_VK::rewardedAd->isLoaded()) {
        eng::Toasts::of(engine()).show("Video ad not available at this time");
        return;
    }
    AdMob_VK::ShowRewardedAdmob();
}

void RewardedAdsController::ShowRewarded() { AdMob_VK::ShowRewardedAdmob(); }

void RewardedAdsController::reflect(eng::TypeRegistry& types) {
    types.add<RewardedAdsController>("RewardedAdsController")
        .op("ShowRewardedAd", &RewardedAdsController::ShowRewardedAd)
        .op("ShowRewarded", &RewardedAdsController::ShowRewarded);
}
