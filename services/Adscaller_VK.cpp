#include "services/Adscaller_VK.hpp"

#include <exception>

#include "engine/base/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "services/AdMob_VK.hpp"

void Adscaller_VK::onEnable() { AdmobInterstitail(); }

void Adscaller_VK::AdmobInterstitail() {
    // A failing ad service must not keep the screen from coming up.
    try {
        if (AdMob_VK::IsInterstitialReady()) AdMob_VK::ShowInterstitial();
    } catch (const std::exception& e) {
        log().error(e.what());
    }
}

void Adscaller_VK::reflect(eng::TypeRegistry& types) {
    types.add<Adscaller_VK>("Adscaller_VK").op("AdmobInterstitail", &Adscaller_VK::AdmobInterstitail);
}
