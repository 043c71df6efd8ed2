#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "services/BannerPosition.hpp"
#include "services/BannerSize.hpp"

namespace eng { class TypeRegistry; }

// The ad settings the designer enters on the scene; copied into AdMob_VK when the object is
// created, before the ad service starts. The unit ids are account configuration.
class AdsIds_VK : public eng::Component {
public:
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    std::string adMobBanner;
    std::string adMobInterstitial;
    std::string adMobRewarded;

    void awake() override;

    static void reflect(eng::TypeRegistry& types);
};
