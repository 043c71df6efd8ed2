/*
 * Runs the engine in a window, one loop pass per frame, until a frame count, time limit, replay
 * end or quit stops it. A pass reads SDL events, performs scripted or recorded actions, steps the
 * engine, then draws the scene, the interface over it and the screenshots before the swap. Drawing
 * stores the screen's size, which the next pass uses to place mouse and finger positions. The time
 * each frame takes steers the automatic quality level and ends up in the closing report.
 */
#include "engine/render/windowed_runner.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include <SDL.h>

#include "engine/device_screen.hpp"
#include "engine/engine.hpp"
#include "engine/input_settings.hpp"
#include "engine/auto_quality.hpp"
#include "engine/quality_settings.hpp"
#include "engine/run_recording.hpp"
#include "engine/screen.hpp"
#include "engine/render/player_input.hpp"
#include "engine/ui_pointer.hpp"
#include "interface_renderer.hpp"
#include "scene_renderer.hpp"
#include "scene_target.hpp"
#include "screenshot.hpp"
#include "window.hpp"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kWheelUnits = 60.f; // layout units a list scrolls per notch of the wheel

// The screen as game code sees it, and the screenshots asked for during a frame.
class WindowScreen : public Screen {
public:
    ScreenSpace space() const override { return space_; }
    void requestScreenshot(const std::string& file) override { pending_.push_back(file); }

    // Rewritten by each drawFrame; pollEvents and fingerAt read it on the next pass.
    ScreenSpace space_;
    // Filled while the engine steps and emptied by drawFrame, so a request shows the frame drawn
    // right after it.
    std::vector<std::string> pending_;
};

// A window has no notch or rounded corners to avoid, so the safe area is the whole drawable.
ScreenSpace spaceOf(glm::ivec2 drawable) {
    ScreenSpace s;
    s.size = glm::vec2(drawable);
    s.safeArea = {{0.f, 0.f}, s.size};
    return s;
}

class WindowedLoop {
public:
    // Full screen needs only one yes, from the run or the stored setting. Vsync needs both, and
    // stays off at a fixed rate, where frames need not keep to the display's clock.
    WindowedLoop(Engine& engine, const WindowedRun& run)
        : engine_(engine),
          run_(run),
          window_(run.width, run.height, run.fullscreen || setting(kFullscreenSetting) != 0,
                  run.vsync && setting(kVsyncSetting) != 0 && !run.fixedFramesPerSecond),
          scene_(engine),
          interface_(engine, run.fontFile),
          pointer_(engine),
          input_(engine),
          screen_(std::make_shared<WindowScreen>()),
          frameCap_(run.frameCap > 0 ? run.frameCap : setting(kFrameCapSetting)) {
        engine.setService<Screen>(screen_);
        // Needs the context window_ made current in the initializer list. The name can be null,
        // hence the fallbacks below.
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // With a stored level autoQuality_ stays empty, which turns followFrameTimes into a no-op.
        if (engine.prefs().hasKey(kQualityKey)) {
            engine.quality().setLevel(engine.prefs().getInt(kQualityKey, engine.quality().level()));
        } else {
            // Nobody picked a level: start from what the renderer is and follow the frame times.
            const int levels = static_cast<int>(engine.quality().levels().size());
            autoQuality_.emplace(levels);
            engine.quality().setLevel(AutoQuality::startingLevel(renderer ? renderer : "", levels));
            engine.log().info(std::string("quality: automatic, starting at ") + engine.quality().current().name + " on " +
                              (renderer ? renderer : "an unnamed renderer"));
        }
        engine.log().info("window open: " + std::to_string(window_.drawableSize().x) + "x" + std::to_string(window_.drawableSize().y) +
                          ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    ~WindowedLoop() {
        // Takes back the screen registered by the constructor before the window closes.
        engine_.setService<Screen>(nullptr);
        reportFrameTimes();
    }

    // Why the first screenshot that could not be written failed; empty when all were written.
    const std::string& failedScreenshot() const { return failedScreenshot_; }

    // A total of -1 means no frame limit. A replay's length overrides a requested frame count,
    // because the loop indexes the recorded frames by its own counter.
    void run() {
        long long total = -1;
        const double fixedRate = run_.fixedFramesPerSecond.value_or(0.0);
        if (run_.frames) total = *run_.frames;
        if (run_.replay) total = static_cast<long long>(run_.replay->frames.size());
        std::size_t next = 0;
        double simulated = 0.0;
        auto previous = Clock::now();
        for (long long frame = 0; total < 0 || frame < total; ++frame) {
            const auto started = Clock::now();
            std::optional<RunRecorder::PlayerTurn> turn(std::in_place, engine_); // the player's input, up to the step
            if (!pollEvents()) return;
            // At a fixed rate of 50 a step is 0.02 s whatever the clock says; otherwise it is the
            // time between the starts of two passes.
            double dt = fixedRate > 0 ? 1.0 / fixedRate : std::chrono::duration<double>(started - previous).count();
            // Whole microseconds: a replay file holds the step exactly in a few digits.
            if (fixedRate <= 0) dt = std::round(dt * 1e6) / 1e6;
            previous = started;
            // The first pass has no earlier frame to measure from and would get a step near zero,
            // so it takes a nominal one.
            if (frame == 0 && fixedRate <= 0) dt = 1.0 / 60.0;
            if (run_.replay) {
                const RunRecording::Frame& recorded = run_.replay->frames[static_cast<std::size_t>(frame)];
                performRecordedActions(engine_, recorded, run_.replayName);
                // The recorded step replaces the one worked out above, so the simulation advances
                // as it did in the recording.
                dt = recorded.seconds;
            } else {
                // The small tolerance absorbs rounding in the running sum: ten steps of 0.1 add up
                // to 0.9999999999999999, which would otherwise miss a limit of 1 second and run
                // one frame more.
                if (run_.seconds && simulated + 1e-9 >= *run_.seconds) return;
                // The index only moves forward, so the actions must be ordered by time: a late one
                // holds back those listed after it. Several that are due perform in the same
                // frame.
                while (next < run_.actions.size() && run_.actions[next].seconds <= simulated + 1e-9) {
                    const ScriptAction& action = run_.actions[next++];
                    if (action.verb == "key") tapKey(action);
                    else performAction(engine_, action, run_.inputFile);
                }
            }
            // Ends the player's turn here rather than at the end of the pass, so the step runs
            // outside it.
            turn.reset();
            engine_.step(dt);
            if (run_.afterFrame) run_.afterFrame(dt);
            simulated += dt;
            // Worked out before drawing, because drawFrame must know that this is the frame for
            // the closing screenshot. At a fixed rate of 50 with a limit of 1 second, the 50th
            // frame is the final one.
            const bool final = (total >= 0 && frame + 1 == total) || (!run_.replay && run_.seconds && simulated + 1e-9 >= *run_.seconds);
            drawFrame(final);
            frameTimes_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            // A frame of 16.7 ms that spent 10 ms in the swap counts as 6.7 ms of work.
            followFrameTimes(frameTimes_.back() - swapMs_);
            pace(started, run_.replay ? dt : 0.0);
            // A quit requested during the step still gets its frame drawn and counted.
            if (final || engine_.application().quitRequested()) return;
        }
    }

private:
    static constexpr const char* kQualityKey = "Quality";

    // While the player has not picked a quality level, steps it to the frame times.
    void followFrameTimes(double workMs) {
        if (!autoQuality_) return;
        if (engine_.prefs().hasKey(kQualityKey)) {
            autoQuality_.reset(); // the player's choice holds from now on
            engine_.log().info("quality: the player's choice holds");
            return;
        }
        // scenesSeen_ starts at -1, so the first call announces a scene as well.
        if (engine_.scenesLoaded() != scenesSeen_) {
            scenesSeen_ = engine_.scenesLoaded();
            autoQuality_->sceneStarted();
        }
        QualitySettings& quality = engine_.quality();
        const int before = quality.level();
        // Read before this frame's time goes in, so the logged median does not include it.
        const double median = autoQuality_->median();
        if (const auto next = autoQuality_->frame(workMs, before)) {
            // Copied before the level changes, since current() names the new level afterwards.
            const std::string from = quality.current().name;
            quality.setLevel(*next);
            char line[160];
            std::snprintf(line, sizeof line, "quality: median frame %.1f ms, %s -> %s", median, from.c_str(), quality.current().name.c_str());
            engine_.log().info(line);
        }
    }

    int setting(const WindowSetting& s) const { return engine_.prefs().getInt(s.key, s.defaultValue); }

    // Returns false only when the window is asked to close. An event passes the window's own keys
    // first, then the player input, and reaches the pointer only if neither took it.
    bool pollEvents() {
        SDL_Event event;
        // SDL gives mouse positions in points while the pointer works in pixels: at a ratio of 2,
        // the point (100, 50) becomes (200, 100).
        const glm::vec2 ppp = window_.pixelsPerPoint();
        input_.setScreen(screen_->space_);
        while (SDL_PollEvent(&event)) {
            // Comes before the replay filter, so F11 and F3 work during a replay too. Repeats are
            // left out, or holding F11 would flip the window back and forth.
            if (event.type == SDL_KEYDOWN && !event.key.repeat && windowKey(event.key.keysym.sym)) continue;
            // The release of a held button may go to another window, so the press is given up
            // here.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.cancel();
            // A replay plays what was recorded: the player's own input would only disturb it.
            if (run_.replay && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) continue;
            if (input_.handle(event)) continue;
            switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                input_.clearFocus();
                // SDL also sends touches as mouse events under this id. The finger cases below
                // handle them, and without this test a tap would press twice.
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                    pointer_.down(glm::vec2(event.button.x, event.button.y) * ppp, screen_->space_);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) pointer_.move(glm::vec2(event.motion.x, event.motion.y) * ppp, screen_->space_);
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports its values negated, so they are turned back here. One
                // notch away from the user then scrolls by -60 units.
                const float notches = static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
                pointer_.scroll(glm::vec2(x, y) * ppp, -notches * kWheelUnits, screen_->space_);
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                    pointer_.up(glm::vec2(event.button.x, event.button.y) * ppp, screen_->space_);
                break;
            case SDL_FINGERDOWN:
                input_.clearFocus();
                pointer_.down(fingerAt(event.tfinger.x, event.tfinger.y), screen_->space_);
                break;
            case SDL_FINGERMOTION: pointer_.move(fingerAt(event.tfinger.x, event.tfinger.y), screen_->space_); break;
            case SDL_FINGERUP: pointer_.up(fingerAt(event.tfinger.x, event.tfinger.y), screen_->space_); break;
            default: break;
            }
        }
        return true;
    }

    // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1920x1080 drawable
    // is the pixel (960, 270).
    glm::vec2 fingerAt(float x, float y) const { return glm::vec2(x, y) * screen_->space_.size; }

    // A script's "key <name>": the key goes down and up through SDL's queue, so the next
    // frame's events meet it as they meet the player's keys.
    void tapKey(const ScriptAction& action) {
        const SDL_Keycode key = SDL_GetKeyFromName(action.args[0].c_str());
        if (key == SDLK_UNKNOWN)
            return engine_.log().error("input " + run_.inputFile + ":" + std::to_string(action.line) + ": no key named '" +
                                       action.args[0] + "'");
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            // Zeroed, so the repeat field reads as no repeat and a scripted F11 or F3 passes the
            // test in pollEvents.
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            event.key.windowID = SDL_GetWindowID(window_.sdl());
            SDL_PushEvent(&event);
        }
    }

    // The window's own keys: F11 switches full screen (and keeps the choice), F3 the overlay.
    bool windowKey(SDL_Keycode key) {
        if (key == SDLK_F11) {
            window_.setFullscreen(!window_.fullscreen());
            // The constructor reads this setting, so the next run opens the same way.
            engine_.prefs().setInt(kFullscreenSetting.key, window_.fullscreen() ? 1 : 0);
            return true;
        }
        if (key == SDLK_F3) {
            overlay_ = !overlay_;
            return true;
        }
        return false;
    }

    void drawFrame(bool lastFrame) {
        const glm::ivec2 size = window_.drawableSize();
        // Refreshed each frame, so a resize or a switch to full screen takes effect without
        // handling an event for it.
        screen_->space_ = spaceOf(size);
        DeviceScreen& device = DeviceScreen::of(engine_);
        device.widthPx = size.x;
        device.heightPx = size.y;
        device.safeAreaWidthPx = size.x;
        device.scale = window_.pixelsPerPoint().x;
        const QualityLevel& quality = engine_.quality().current();
        const auto started = Clock::now();
        // The returned size is the one the scene is drawn at, with the quality level's render
        // scale taken into account. A software renderer gets its edges smoothed afterwards instead
        // of by multisampling.
        const glm::ivec2 drawn = target_.begin(size, quality.msaaSamples, quality.renderScale,
                                               scene_.softwareRenderer() ? render::EdgeSmoothing::PostProcess
                                                                         : render::EdgeSmoothing::Multisample);
        const render::FrameStats stats = scene_.draw(drawn, quality);
        target_.resolve();
        // Drawn after the resolve and in the window's own pixels. It shows the previous frame's
        // time, as this frame is not finished yet.
        interface_.draw(screen_->space_, pointer_, input_, stats, lastFrameMs_, overlay_);
        // Waits for the GPU; without it the measured time would cover little more than queuing the
        // commands.
        glFinish();
        lastFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        lastStats_ = stats;
        if (lastFrame && !run_.screenshot.empty()) screen_->pending_.push_back(run_.screenshot);
        // Must come before the swap, after which the back buffer's contents are undefined.
        for (const auto& file : screen_->pending_) {
            const std::string error = render::writeScreenshot(file, size);
            if (error.empty()) {
                engine_.log().info("screenshot written: " + file);
            } else {
                engine_.log().error("screenshot " + file + ": " + error);
                // Only the first failure is kept for runWindowed to throw; later ones are just
                // logged.
                if (failedScreenshot_.empty()) failedScreenshot_ = "screenshot " + file + ": " + error;
            }
        }
        screen_->pending_.clear();
        const auto swapping = Clock::now();
        window_.swap();
        swapMs_ = std::chrono::duration<double, std::milli>(Clock::now() - swapping).count();
    }

    void reportFrameTimes() {
        if (frameTimes_.empty()) return;
        std::vector<double> sorted = frameTimes_;
        std::sort(sorted.begin(), sorted.end());
        // Picks the value at a fraction of the sorted list: of 150 frames the median is index 75
        // and the 99th percentile index 148. The clamp keeps the index inside the list.
        const auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))]; };
        char line[200];
        std::snprintf(line, sizeof line, "drew %zu frames: median %.1f ms, 99th percentile %.1f ms, %d draw calls in the last",
                      sorted.size(), at(0.5), at(0.99), lastStats_.drawCalls);
        engine_.log().info(line);
    }

    // Holds a frame to the frame cap, and a replayed frame to at least its recorded length.
    void pace(Clock::time_point started, double atLeastSeconds) {
        // The longer wait wins: a cap of 60 asks for 16.7 ms, but a replayed frame of 33 ms still
        // takes 33 ms. With no cap and no replay the result is 0 and nothing waits.
        const double seconds = std::max(frameCap_ > 0 ? 1.0 / frameCap_ : 0.0, atLeastSeconds);
        if (seconds <= 0) return;
        const auto budget = std::chrono::duration<double>(seconds);
        const auto spent = Clock::now() - started;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }

    Engine& engine_;
    // A reference, so the caller's run must outlive the loop.
    const WindowedRun& run_;
    std::string failedScreenshot_; // what went wrong with the first screenshot that failed
    // Declared before the target and the renderers, so the context exists when they are built and
    // is still there when they are destroyed.
    render::Window window_;
    render::SceneTarget target_;
    render::SceneRenderer scene_;
    render::InterfaceRenderer interface_;
    UiPointer pointer_;
    PlayerInput input_;
    std::shared_ptr<WindowScreen> screen_;
    double frameCap_ = 0.0;
    bool overlay_ = false;
    double lastFrameMs_ = 0.0;
    double swapMs_ = 0.0;                  // the last swap: waiting for vsync is not work
    // Empty when the player has picked a level.
    std::optional<AutoQuality> autoQuality_;
    int scenesSeen_ = -1;
    std::vector<double> frameTimes_; // each whole frame (input, step, drawing) before pacing, milliseconds
    render::FrameStats lastStats_;
};

} // namespace

// A failed screenshot does not stop the run: it is thrown once the loop has ended, and the loop's
// destructor still reports the frame times.
void runWindowed(Engine& engine, const WindowedRun& run) {
    WindowedLoop loop(engine, run);
    loop.run();
    if (!loop.failedScreenshot().empty()) throw std::runtime_error(loop.failedScreenshot());
}

} // namespace eng
