#include "engine/platform/device_screen.hpp"

#include <memory>

#include "engine/engine.hpp"

namespace eng {

DeviceScreen& DeviceScreen::of(Engine& engine) {
    if (DeviceScreen* installed = engine.service<DeviceScreen>()) return *installed;
    auto made = std::make_shared<DeviceScreen>();
    DeviceScreen& ref = *made;
    engine.setService<DeviceScreen>(std::move(made));
    return ref;
}

} // namespace eng
