/*
 * Hands the unit ids and banner choices entered on the scene to the static fields of AdMob_VK.
 */
#include "services/AdsIds_VK.hpp"

#include "engine/scene/type_registry.hpp"
#include "services/AdMob_VK.hpp"

// Done in awake() because AdMob_VK requests its ads in start(); values copied later would miss
// those first requests.
void AdsIds_VK::awake() {
    AdMob_VK::bannerPosition = bannerPosition;
    AdMob_VK::bannerSize = bannerSize;
    AdMob_VK::rewardedAdID = adMobRewarded;
    AdMob_VK::bannerID = adMobBanner;
    AdMob_VK::interstitialID = adMobInterstitial;
}

void AdsIds_VK::reflect(eng::TypeRegistry& types) {
    types.add<AdsIds_VK>("AdsIds_VK")
        .field("bannerPosition", &AdsIds_VK::bannerPosition)
        .field("bannerSize", &AdsIds_VK::bannerSize)
        .field("adMobBanner", &AdsIds_VK::adMobBanner)
        .field("adMobInterstitial", &AdsIds_VK::adMobInterstitial)
        .field("adMobRewarded", &AdsIds_VK::adMobRewarded);
}
