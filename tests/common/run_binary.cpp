/*
 * Runs the game through the shell with its output and error streams sent to scratch files, then
 * reads both back once the command has ended.
 */
#include "common/run_binary.hpp"

#include "common/text_files.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/headless_world.hpp"

namespace test {

ProcessResult runSkyshift(const std::vector<std::string>& args) {
    TempDir scratch;
    // Each argument is quoted, so spaces and shell signs reach the game unchanged.
    std::string command = shellQuoted(SKYSHIFT_BINARY);
    for (const auto& arg : args) command += " " + shellQuoted(arg);
    command += " >" + shellQuoted((scratch.path() / "out").string()) + " 2>" + shellQuoted((scratch.path() / "err").string()) +
               " </dev/null";
    const int status = std::system(command.c_str());
    ProcessResult result;
    // Stays -1 when the shell could not be started or did not exit normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readTextOrEmpty(scratch.path() / "out");
    result.err = readTextOrEmpty(scratch.path() / "err");
    return result;
}

} // namespace test
