/*
 * Launches the game binary through the shell on a private X server and collects its exit code,
 * error text, last screenshot and state dump. A run writes the input script into a work folder and
 * builds the arguments, a replay passes only its own, and both go through the same launch. The
 * data folder lives as long as the object, so later launches see what earlier ones saved. Pictures
 * can then be checked by pixel, with a projection that tells where a world point should appear.
 */
#include "common/windowed_run.hpp"

#include "common/text_files.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image.h>

#include "common/private_x_server.hpp"
#include "common/scripted_run.hpp"
#include "engine/math.hpp"

namespace test {

namespace {
// `command -v` exits with 0 when the shell finds the program; its output is thrown away.
bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}
glm::vec3 vec3Of(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }
} // namespace

glm::ivec3 Picture::at(int x, int y) const {
    // Rows are packed with three bytes a pixel: at width 1280, (2, 1) starts at byte (1280 + 2) *
    // 3 = 3846. Nothing checks the range, so x and y must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::optional<Picture> Picture::read(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // The last argument forces three channels whatever the file has; `n` receives the file's own
    // count and is not used.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (!pixels) return std::nullopt;
    Picture p;
    p.width = w;
    p.height = h;
    p.rgb.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(pixels);
    return p;
}

std::string windowUnavailable() {
    if (onPath("Xvfb")) return {};
    return "Xvfb is not installed: windowed runs are skipped";
}

WindowedRun::WindowedRun(const std::string& scriptName) { nextScript(scriptName); }

// Reads the script at once, so a missing one throws here, or in the constructor, and not in the
// middle of a run.
void WindowedRun::nextScript(const std::string& scriptName) {
    std::ifstream in(std::filesystem::path(SKYSHIFT_TEST_DATA_DIR) / "window" / "scripts" / scriptName);
    if (!in) throw std::runtime_error("no input script " + scriptName);
    std::stringstream text;
    text << in.rdbuf();
    script_ = text.str();
}

ProcessResult WindowedRun::run(double seconds, const std::vector<std::string>& options) {
    work_.write("input.txt", script_);
    std::vector<std::string> args = {"--data-dir", data_.path().string(), "--scene", scene_, "--fps", "20",
                                     "--seconds", std::to_string(seconds), "--input", (work_.path() / "input.txt").string()};
    args.insert(args.end(), options.begin(), options.end());
    // Runs repeat; unless a test picks its own, the seed is one whose gameplay load has the
    // clear-day look (blue sky, meadow) that the pictures' checks were written against.
    if (std::find(options.begin(), options.end(), "--seed") == options.end()) args.insert(args.end(), {"--seed", kClearDaySeed});
    return launch(args);
}

// No scene, seed, frame rate or input script is passed here, unlike in run().
ProcessResult WindowedRun::replay(const std::filesystem::path& file) {
    return launch({"--data-dir", data_.path().string(), "--replay", file.string()});
}

ProcessResult WindowedRun::launch(std::vector<std::string> args) {
    std::string command = "cd " + shellQuoted(work_.path().string()) + " && ";
    // Assignments in front of the command reach the game alone, not the test process. DISPLAY is
    // written last, so it wins over one set by a test.
    for (const auto& [name, value] : environment_) command += name + "=" + shellQuoted(value) + " ";
    // Has to stay in scope until std::system returns, as the game draws on this display.
    const PrivateXServer server(1280, 720);
    command += "DISPLAY=" + server.display() + " " + shellQuoted(SKYSHIFT_BINARY);
    // The work folder is reused by later launches; without this, files of the previous launch
    // could be read as the output of one that wrote none.
    std::filesystem::remove(work_.path() / "final.png");
    std::filesystem::remove(work_.path() / "final.json");
    args.insert(args.end(), {"--screenshot", (work_.path() / "final.png").string(), "--dump", (work_.path() / "final.json").string()});
    for (const auto& a : args) command += " " + shellQuoted(a);
    command += " >" + shellQuoted((work_.path() / "out").string()) + " 2>" + shellQuoted((work_.path() / "err").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    ProcessResult result;
    // std::system returns a wait status, not the exit code: on Linux, exit code 3 arrives as 768.
    // -1 means that the shell did not exit normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(work_.path() / "err");
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    if (auto p = Picture::read(work_.path() / "final.png")) picture_ = *p;
    final_ = readDump(work_.path() / "final.json", result);
    return result;
}

std::optional<glm::vec2> projectOnScreen(const nlohmann::json& dump, const std::string& cameraPath, glm::vec3 world) {
    const nlohmann::json& camera = objectIn(dump, cameraPath);
    const nlohmann::json& fields = fieldsOf(dump, cameraPath, "Camera");
    const glm::vec3 position = vec3Of(camera["position"]);
    const eng::Quat rotation = eng::fromEulerDegrees(vec3Of(camera["rotation"]));
    // Left-handed view and projection; the aspect and the scaling below are fixed to the server's
    // 1280x720 screen.
    const glm::mat4 view = glm::lookAtLH(position, position + rotation * eng::kForward, rotation * eng::kUp);
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(fields["fieldOfView"].get<float>()), 1280.f / 720.f,
                                                       fields["nearClipPlane"].get<float>(), fields["farClipPlane"].get<float>());
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.f);
    // At or behind the camera plane the division would fail or mirror the point. A point in front
    // but outside the view still gets coordinates, beyond the screen's edges.
    if (clip.w <= 0.f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y up and the picture has y down, hence the flip: (0, 0) becomes (640, 360)
    // and (-1, 1) the top left corner (0, 0).
    return glm::vec2((ndc.x * 0.5f + 0.5f) * 1280.f, (0.5f - ndc.y * 0.5f) * 720.f);
}

} // namespace test
