/*
 * Hands out collision group bits by layer name and joins them into masks; once given, a bit stays
 * with its name.
 */
#include "layer_table.hpp"

#include "engine/base/log.hpp"

namespace eng::physics_detail {

namespace {
constexpr std::size_t kGroupBits = 31; // Bullet's groups are a signed int
}

std::uint32_t LayerTable::bit(std::string_view layer) {
    if (auto it = bits_.find(layer); it != bits_.end()) return it->second;
    // The map's size picks the next bit: the first name gets 1, the second 2, the third 4. From
    // the 32nd name on, each logs once and takes bit 30.
    if (bits_.size() >= kGroupBits) {
        log_.error("physics: more than 31 layers; '" + std::string(layer) + "' shares the last layer's group");
        bits_.emplace(std::string(layer), 1u << (kGroupBits - 1));
    } else {
        bits_.emplace(std::string(layer), 1u << bits_.size());
    }
    return bits_.find(layer)->second;
}

std::uint32_t LayerTable::mask(const std::vector<std::string>& layers) const {
    std::uint32_t mask = 0;
    for (const auto& layer : layers)
        if (auto it = bits_.find(layer); it != bits_.end()) mask |= it->second;
    return mask;
}

} // namespace eng::physics_detail
