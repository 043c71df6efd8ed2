/*
 * Registers each service component by calling its reflect, which supplies the type name and any
 * fields and ops that scenes can use. A new service component needs its call added here, or scenes
 * cannot create it by name.
 */
#include "services/register_services.hpp"

#include "services/AdMob_VK.hpp"
#include "services/AdsIds_VK.hpp"
#include "services/Adscaller_VK.hpp"
#include "services/CheckInternetConnectivity_Tal.hpp"
#include "services/CheckInternetPing_VK.hpp"
#include "services/Data.hpp"
#include "services/DestroyAdsLoadPannel.hpp"
#include "services/RewardedAdsController.hpp"
#include "services/WatchVideo.hpp"

namespace skyshift {

void registerServicesComponents(eng::TypeRegistry& types) {
    Data::reflect(types);
    AdsIds_VK::reflect(types);
    AdMob_VK::reflect(types);
    Adscaller_VK::reflect(types);
    RewardedAdsController::reflect(types);
    DestroyAdsLoadPannel::reflect(types);
    CheckInternetPing_VK::reflect(types);
    CheckInternetConnectivity_Tal::reflect(types);
    WatchVideo::reflect(types);
}

} // namespace skyshift
