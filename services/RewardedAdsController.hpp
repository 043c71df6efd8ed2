#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// The one place a rewarded video is asked for; watch-video buttons call it on Instance.
class RewardedAdsController : public eng::Component {
public:
    static inline eng::ComponentRef<RewardedAdsController> Instance; // the first controller created

    void awake() override;
    // Shows the video if it has loaded, else tells the player it is not available.
    void ShowRewardedAd();
    // Asks the ad service without looking whether the video has loaded.
    void ShowRewarded();

    static void reflect(eng::TypeRegistry& types);
};
