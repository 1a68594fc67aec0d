/*
 * Runs the game either from a script without a window or in a real-time SDL window. Both ways go
 * through the same stages: make the services, build engine, output and renderer, register the
 * scenes, step and draw frames, then shut the services down. Headless frames are stepped through a
 * script host, while the window loop turns SDL events into engine input and feeds it clamped real
 * time. One UsageReport, owned by Run and passed to either loop, gathers timings and prints them
 * when it is destroyed.
 */
#include "app/app_runner.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/window_size.h"
#include "app/wiring.h"
#include "engine/engine.h"
#include "engine/headless/engine_script_host.h"
#include "engine/headless/script_runner.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window_output.h"
#include "menus/main_menu_controller.h"
#include "platform/log.h"

namespace app {
namespace {

using Steady = std::chrono::steady_clock;
// Set during static initialisation, so the reported times also cover the work done before Run is
// called.
const Steady::time_point kProcessStart = Steady::now();

// Startup time and peak memory, for bench/startup.sh.
struct UsageReport {
    bool enabled = false;
    // Negative means "not yet"; the first recorded time replaces it and later frames leave it
    // alone.
    double firstFrameMs = -1;
    // The first frame drawn with the home screen answering taps (bench/home_startup.sh).
    double homeFrameMs = -1;
    static double SinceStart() {
        return std::chrono::duration<double, std::milli>(Steady::now() - kProcessStart).count();
    }
    void FramePresented() {
        if (firstFrameMs < 0) firstFrameMs = SinceStart();
    }
    // True once, for the first frame in which the home screen is interactive.
    bool HomeFrameDue() const {
        // Stays true until HomeFramePresented stores a time, so a caller that sees true must draw
        // and then call it. After that the controller is no longer asked.
        return homeFrameMs < 0 && glim::MainMenuController::IsInteractive();
    }
    void HomeFramePresented() { homeFrameMs = SinceStart(); }
    // Prints on the way out of Run, after the chosen loop has returned and its locals are gone.
    // The report goes to stderr because the script runner is given stdout. With no frame drawn,
    // the first figure prints as -1.0.
    ~UsageReport() {
        if (!enabled) return;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in KiB, so 204800 prints as 200.0 MiB.
        std::fprintf(stderr, "usage: first frame %.1f ms after start, peak resident %.1f MiB\n",
                     firstFrameMs, usage.ru_maxrss / 1024.0);
        if (homeFrameMs >= 0) {
            std::fprintf(stderr, "usage: home screen interactive %.1f ms after start\n",
                         homeFrameMs);
        }
    }
};

int RunHeadless(const AppOptions& options, UsageReport& usage) {
    Services services = MakeServices(options);
    eng::Engine engine;
    eng::HeadlessOutput output;
    if (!output.Ok()) return 1;
    eng::SceneRenderer renderer(output);
    services.screenPicture = std::make_unique<eng::RendererPicture>(renderer, engine);
    RegisterScenes(engine, services);
    eng::EngineScriptHost host(engine, renderer, services.virtualClock, services.preferences.get());
    // The hook captures locals by reference; they are declared before the host or belong to the
    // caller, so they outlive it.
    host.beforeFrame = [&services, &usage, &renderer, &engine] {
        PollServices(services);
        // Headless frames are drawn only for shots; the home screen's first one is drawn here.
        if (usage.enabled && usage.HomeFrameDue()) {
            renderer.Render(engine.Roots());
            usage.HomeFramePresented();
        }
    };
    // The first frame puts the first scene in place and is drawn, as a window would show it.
    host.StepFrame();
    renderer.Render(engine.Roots());
    usage.FramePresented();
    eng::ScriptRunner runner(host, std::cout, std::cerr);
    // Stays 1 when the script cannot be opened; otherwise the runner's result replaces it.
    int rc = 1;
    if (options.script == "-") {
        rc = runner.Run(std::cin);
    } else if (std::ifstream file(options.script); file) {
        rc = runner.Run(file);
    } else {
        std::cerr << "cannot read script " << options.script << "\n";
    }
    ShutdownServices(services);
    return rc;
}

int RunWindow(const AppOptions& options, UsageReport& usage) {
    Services services = MakeServices(options);
    eng::Engine engine;
    // The services come first because the starting size may depend on the stored preferences.
    const WindowSize size = StartWindowSize(options, services.preferences.get());
    eng::WindowOutput output("Glimmora", size.width, size.height);
    if (!output.Ok()) return 1;
    // The windowed size, kept when the player closes the game (full screen keeps the last one).
    WindowSize windowed = size;
    SDL_StartTextInput();
    eng::SceneRenderer renderer(output);
    services.screenPicture = std::make_unique<eng::RendererPicture>(renderer, engine);
    RegisterScenes(engine, services);
    // Started after the setup, so loading time does not count towards the first frame's step.
    auto last = Steady::now();
    bool running = true;
    while (running && !engine.quitRequested()) {
        SDL_Event e;
        // The whole queue is drained before the frame, so the engine sees all input that is
        // waiting.
        while (SDL_PollEvent(&e)) {
            auto& input = engine.input();
            // Events carry window coordinates; the engine's input works in canvas coordinates.
            auto at = [&output](float x, float y) {
                const SDL_FPoint p = output.EventToCanvas(x, y);
                return eng::Vec2{p.x, p.y};
            };
            switch (e.type) {
                case SDL_QUIT:
                    // Only clears the flag: the remaining events and this frame are still handled
                    // before the loop ends.
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.PointerDown(at(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.PointerUp(at(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    // The motion state is a mask of held buttons, so hovering without the left
                    // button sends no move.
                    if (e.motion.state & SDL_BUTTON_LMASK)
                        input.PointerMove(at(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    int x = 0, y = 0;
                    // A wheel event's x and y are scroll amounts, not a position, so the pointer
                    // is asked for separately.
                    SDL_GetMouseState(&x, &y);
                    // Flipped ("natural") scrolling reports the opposite sign; negating it gives
                    // both settings the same meaning, so a flipped -1 becomes 1.
                    const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                              ? -static_cast<float>(e.wheel.y)
                                              : static_cast<float>(e.wheel.y);
                    input.Wheel(at(static_cast<float>(x), static_cast<float>(y)), notches);
                    break;
                }
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                        input.PressBack();
                    // Editing keys come from key events, since SDL_TEXTINPUT delivers only typed
                    // text. Repeats pass through, so holding backspace keeps deleting.
                    if (e.key.keysym.sym == SDLK_BACKSPACE) input.KeyBackspace();
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                        input.KeyReturn();
                    // Key repeats are skipped, or holding F11 would flip the mode back and forth.
                    if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0)
                        output.ToggleFullscreen();
                    break;
                case SDL_TEXTINPUT:
                    input.TextInput(e.text.text);
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    ApplicationPaused(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    ApplicationPaused(false);
                    break;
                case SDL_WINDOWEVENT:
                    // A minimised window is the desktop's way of going to the background.
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) ApplicationPaused(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) ApplicationPaused(false);
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !output.IsFullscreen()) {
                        const SDL_Point s = output.Size();
                        windowed = {s.x, s.y};
                    }
                    break;
                default:
                    break;
            }
        }
        const auto now = Steady::now();
        // Long stalls (a dragged window) count as one slow frame, not a burst of catch-up.
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        // Takes the true time, not the clamped one: after a 2 s stall the game advances 0.1 s and
        // the other 1.9 s are dropped, not carried over.
        last = now;
        PollServices(services);
        engine.Frame(dt);
        const auto roots = engine.Roots();
        renderer.Render(roots);
        usage.FramePresented();
        if (usage.HomeFrameDue()) usage.HomeFramePresented();
        // Without vsync (software renderer) keep to about 60 frames a second.
        const double spent = std::chrono::duration<double>(Steady::now() - now).count();
        // A frame that took 5 ms leaves 11.67 ms, cut to an 11 ms delay. When presenting already
        // waited for vsync, that wait is part of the time spent and little or nothing is added.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    SDL_StopTextInput();
    // Done before the shutdown, while the preferences are still in service.
    RememberWindowSize(services.preferences.get(), windowed);
    ShutdownServices(services);
    return 0;
}

}  // namespace

int Run(const AppOptions& options) {
    if (options.verbose) plat::Log().set_level(spdlog::level::debug);
    UsageReport usage;
    // Governs the printing and the extra headless home frame; the window loop records its times
    // either way.
    usage.enabled = options.report_usage;
    return options.headless ? RunHeadless(options, usage) : RunWindow(options, usage);
}

}  // namespace app
