/*
 * Holds the measured figures in one map that lives as long as the program, where a later value
 * replaces an earlier one of the same name.
 */
#include "figures.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace bench {

namespace {
std::map<std::string, double>& figures() {
    static std::map<std::string, double> measured;
    return measured;
}
} // namespace

void record(const std::string& name, double value) { figures()[name] = value; }

std::optional<double> figure(const std::string& name) {
    const auto found = figures().find(name);
    if (found == figures().end()) return std::nullopt;
    return found->second;
}

double percentile99(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    // For 50 samples, 49.5 rounds up to rank 50, which is index 49. nth_element then places that
    // sample without sorting the rest.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(samples.size()))) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

} // namespace bench
