/*
 * Removes its own object by a delayed call that names DestroyPannel as a string, matching the op
 * registered in reflect.
 */
#include "services/DestroyAdsLoadPannel.hpp"

#include "engine/engine.hpp"

void DestroyAdsLoadPannel::onEnable() { invoke("DestroyPannel", kLifetimeSeconds); }

void DestroyAdsLoadPannel::DestroyPannel() { engine().destroy(gameObject()); }

void DestroyAdsLoadPannel::reflect(eng::TypeRegistry& types) {
    types.add<DestroyAdsLoadPannel>("DestroyAdsLoadPannel").op("DestroyPannel", &DestroyAdsLoadPannel::DestroyPannel);
}
