#pragma once

#include <string>
#include <vector>

namespace test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built skyshift executable with the given arguments and collects its output.
ProcessResult runSkyshift(const std::vector<std::string>& args);

} // namespace test
