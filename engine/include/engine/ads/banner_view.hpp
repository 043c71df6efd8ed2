#pragma once

#include "engine/ads/ad.hpp"
#include "engine/ads/ad_position.hpp"
#include "engine/ads/ad_size.hpp"

namespace eng::ads {

// A banner on the screen at its position; it shows itself once loaded, until hidden or destroyed.
class BannerView : public Ad {
public:
    BannerView(std::weak_ptr<TestAdNetwork> network, std::string unitId, AdSize size, AdPosition position);

    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }
    void hide();
    void show();

private:
    AdSize size_;
    AdPosition position_;
};

} // namespace eng::ads
