#pragma once

#include <memory>

namespace bench {

// The yardstick of dispatch: a virtual step whose implementation lives in another file, so
// the compiler cannot see through the call.
struct BareStep {
    virtual ~BareStep() = default;
    virtual void update() = 0;
};

std::unique_ptr<BareStep> makeBareTicker();

} // namespace bench
