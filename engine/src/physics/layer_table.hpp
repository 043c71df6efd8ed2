#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Log;
}

namespace eng::physics_detail {

// Gives each layer name one bit of Bullet's collision groups, in order of first use.
class LayerTable {
public:
    explicit LayerTable(Log& log) : log_(log) {}
    std::uint32_t bit(std::string_view layer);                  // assigns a bit to a new name
    std::uint32_t mask(const std::vector<std::string>& layers) const; // names never seen have no bit

private:
    Log& log_;
    std::map<std::string, std::uint32_t, std::less<>> bits_;
};

} // namespace eng::physics_detail
