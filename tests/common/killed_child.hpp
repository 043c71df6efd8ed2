#pragma once

#include <functional>

namespace test {

// Runs `work` in a forked child that is then killed with SIGKILL, so no destructor, buffer
// flush or exit handler of the child runs; the test fails unless the child died that way.
void runInKilledChild(const std::function<void()>& work);

} // namespace test
