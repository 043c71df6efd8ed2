/*
 * Picks a quality level from measured frame times. startingLevel() makes a first choice from the
 * renderer's name; frame() then keeps a sliding window of times and proposes one step down or up
 * when their median is too slow or clearly fast.
 */
#include "engine/run/auto_quality.hpp"

#include <algorithm>
#include <vector>

namespace eng {

bool AutoQuality::softwareRenderer(std::string_view renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

int AutoQuality::startingLevel(std::string_view renderer, int levelCount) {
    const int highest = std::max(levelCount - 1, 0);
    return softwareRenderer(renderer) ? std::min(kSoftwareLevel, highest) : highest;
}

void AutoQuality::sceneStarted() {
    settled_ = 0.0;
    window_.clear();
    windowSeconds_ = 0.0;
}

double AutoQuality::median() const {
    if (window_.empty()) return 0.0;
    std::vector<double> sorted(window_.begin(), window_.end());
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

std::optional<int> AutoQuality::frame(double frameMs, int current) {
    const double seconds = std::max(frameMs, 0.0) / 1000.0;
    sinceStep_ += seconds;
    // Settling frames count towards the hold since the last step, but not towards the median.
    if (settled_ < kSettleSeconds) {
        settled_ += seconds;
        return std::nullopt;
    }
    window_.push_back(frameMs);
    windowSeconds_ += seconds;
    while (windowSeconds_ > kWindowSeconds && window_.size() > 1) {
        windowSeconds_ -= window_.front() / 1000.0;
        window_.pop_front();
    }
    // Trimming leaves the window a little short of its full length, hence the 0.9.
    if (windowSeconds_ < kWindowSeconds * 0.9 || sinceStep_ < kHoldSeconds) return std::nullopt;

    const double m = median();
    int next = current;
    if (m > kBudgetMs * kSlowShare && current > 0) {
        // A level that proved too slow becomes a ceiling: after falling from 5 to 4 the climb
        // stops at 4, which prevents swinging between the two.
        ceiling_ = std::min(ceiling_, current);
        next = current - 1;
    } else if (m < kBudgetMs * kFastShare && current + 1 < std::min(ceiling_, levelCount_)) {
        next = current + 1;
    }
    if (next == current) return std::nullopt;
    sinceStep_ = 0.0;
    window_.clear();
    windowSeconds_ = 0.0;
    return next;
}

} // namespace eng
