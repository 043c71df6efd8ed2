// Input scripts from any bytes: parsed or refused with InputScriptError, nothing else.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        eng::parseInputScript(in, "fuzz.txt");
    } catch (const eng::InputScriptError&) {
    }
    return 0;
}
