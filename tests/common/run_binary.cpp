/*
 * Runs the executable through the shell and hands back its exit code and both output streams. The
 * streams are redirected into files in a temporary folder and read back once the process has
 * ended.
 */
#include "common/run_binary.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/headless_world.hpp"

namespace test {

namespace {
std::string quoted(const std::string& arg) {
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and reopens: it's becomes 'it'\''s'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

ProcessResult runSkyshift(const std::vector<std::string>& args) {
    TempDir scratch;
    std::string command = quoted(SKYSHIFT_BINARY);
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " >" + quoted((scratch.path() / "out").string()) + " 2>" + quoted((scratch.path() / "err").string()) +
               " </dev/null";
    const int status = std::system(command.c_str());
    ProcessResult result;
    // WEXITSTATUS means something only after a normal exit; other endings give -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(scratch.path() / "out");
    result.err = slurp(scratch.path() / "err");
    return result;
}

} // namespace test
