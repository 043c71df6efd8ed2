/*
 * Supplies the counting step behind the factory, keeping its type out of callers' sight.
 */
#include "bare_loop.hpp"

namespace bench {

namespace {
struct BareTicker final : BareStep {
    int ticks = 0;
    void update() override { ++ticks; }
};
} // namespace

std::unique_ptr<BareStep> makeBareTicker() { return std::make_unique<BareTicker>(); }

} // namespace bench
