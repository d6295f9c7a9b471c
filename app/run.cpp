#include "app/run.h"

#include "app/audio_output.h"
#include "app/autoplay.h"
#include "app/frame_stats.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/window_run.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/profile.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/click_button.h"
#include "scenes/game_scene.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

namespace app {

namespace {

// Game seconds a headless run lasts when neither --seconds nor a script says otherwise.
constexpr double DefaultHeadlessSeconds = 10.0;

std::unique_ptr<engine::Profile> OpenProfile(const Options& options) {
    std::string error;
    auto profile = engine::Profile::Open(options.dataDir, GameName(options.game), error);
    if (!profile) std::cerr << "coaster: " << error << '\n';
    return profile;
}

// Points the trace's frame and t at the world's clock while the world lives.
class TraceClock {
public:
    explicit TraceClock(const engine::Time& time) { engine::Trace::SetClock(&time); }
    ~TraceClock() { engine::Trace::SetClock(nullptr); }
    TraceClock(const TraceClock&) = delete;
    TraceClock& operator=(const TraceClock&) = delete;
};

// "-" is standard output; a file that cannot be written is a message and false.
bool OpenTraceOutput(const std::string& name, std::ofstream& file, std::ostream*& out) {
    if (name == "-") {
        out = &std::cout;
    } else if (!name.empty()) {
        file.open(name, std::ios::out | std::ios::trunc);
        if (!file) {
            std::cerr << "coaster: --trace: cannot write '" << name << "': " << std::strerror(errno) << '\n';
            return false;
        }
        out = &file;
    }
    return true;
}

// Runs frames until --seconds of game time have passed, or the script has ended, or the default time is up.
int RunFrames(const Options& options, engine::World& world, ScriptPlayer* script, AudioOutput& audio) {
    const float frameSeconds = 1.0f / static_cast<float>(options.fps);
    const double stopAt = StopTime(options, script != nullptr, false);
    const ClickFn click = UiClick(world);

    FrameStats stats;
    while (TimeLeft(world, stopAt)) {
        if (script) {
            const ScriptInput input = PlayScriptFrame(*script, options, frameSeconds, world, click);
            if (input == ScriptInput::Failed) return 2;
            if (input == ScriptInput::Stop) break;
        } else {
            world.touches().BeginFrame();
        }
        const auto begin = std::chrono::steady_clock::now();
        world.Frame(frameSeconds);
        audio.Frame(frameSeconds);
        if (options.stats) stats.Add(std::chrono::steady_clock::now() - begin);
    }
    if (options.stats) stats.Print(std::cerr);
    return 0;
}

// Runs frames until the built-in player has played its levels; --seconds, when given, ends the run sooner.
int RunAutoplay(const Options& options, engine::World& world, Autoplay& player, AudioOutput& audio) {
    const float frameSeconds = 1.0f / static_cast<float>(options.fps);
    FrameStats stats;
    int exitCode = 0;
    while (true) {
        if (options.seconds && static_cast<double>(world.time().time) >= *options.seconds) {
            std::cerr << "coaster: --autoplay: --seconds ended the run after " << player.levelsPlayed() << " of "
                      << options.autoplayLevels << " levels\n";
            break;
        }
        const Autoplay::Status status = player.Advance(frameSeconds, world);
        if (status == Autoplay::Status::Finished) break;
        if (status == Autoplay::Status::Stuck) {
            std::cerr << "coaster: --autoplay: " << player.error() << '\n';
            exitCode = 1;
            break;
        }
        const auto begin = std::chrono::steady_clock::now();
        world.Frame(frameSeconds);
        audio.Frame(frameSeconds);
        if (options.stats) stats.Add(std::chrono::steady_clock::now() - begin);
    }
    if (options.stats) stats.Print(std::cerr);
    return exitCode;
}

Autoplay::Settings AutoplaySettings(const Options& options, std::uint64_t seed) {
    Autoplay::Settings settings;
    settings.levels = options.autoplayLevels;
    settings.game = options.game == Game::Kick ? Autoplay::Game::Kick : Autoplay::Game::Sling;
    settings.seed = seed;
    return settings;
}

}  // namespace

double StopTime(const Options& options, bool scripted, bool windowRun) {
    if (options.seconds) return *options.seconds;
    return scripted || windowRun ? -1.0 : DefaultHeadlessSeconds;
}

bool TimeLeft(const engine::World& world, double stopAt) {
    return stopAt < 0 || static_cast<double>(world.time().time) < stopAt;
}

ClickFn UiClick(engine::World& world) {
    return [&world](std::string_view name, std::string& error) { return engine::ClickButton(world, name, error); };
}

ScriptInput PlayScriptFrame(ScriptPlayer& script, const Options& options, float frameSeconds, engine::World& world,
                            const ClickFn& click) {
    const ScriptPlayer::Status status = script.Advance(frameSeconds, world.touches(), click);
    if (status == ScriptPlayer::Status::Failed) {
        std::cerr << "coaster: " << script.error() << '\n';
        return ScriptInput::Failed;
    }
    if (status == ScriptPlayer::Status::Finished && !options.seconds) return ScriptInput::Stop;
    return ScriptInput::Play;
}

int RunGame(const Options& options) {
    const bool autoplay = options.autoplayLevels > 0;
    if (autoplay && !options.scriptFile.empty()) {
        std::cerr << "coaster: --script and --autoplay cannot be used together: the built-in player makes the "
                     "touches and clicks itself\n";
        return 2;
    }
    std::optional<ScriptPlayer> script;
    if (!options.scriptFile.empty()) {
        ScriptResult parsed = LoadScript(options.scriptFile);
        if (!parsed.ok()) {
            std::cerr << "coaster: " << parsed.error << '\n';
            return 2;
        }
        script.emplace(std::move(parsed.commands), options.scriptFile);
    }

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (!OpenTraceOutput(options.traceFile, traceFile, traceOut)) return 2;

    // The trace is bound first so it also records what opening the profile says; the profile outlives the
    // world so that anything written while the world shuts down still reaches the player's file.
    std::optional<engine::Trace::Binding> trace;
    if (traceOut) trace.emplace(*traceOut, nullptr);
    const auto profile = OpenProfile(options);
    if (!profile) return 2;
    const engine::Profile::Binding useProfile(*profile);

    // The built-in player always runs headless; it needs no word about it.
    const bool displayPresent = ProcessEnvironment("DISPLAY") || ProcessEnvironment("WAYLAND_DISPLAY");
    std::unique_ptr<engine::Window> window;
    if (!options.headless && displayPresent && !autoplay) {
        std::string error;
        engine::Window::Settings settings;
        settings.size = {options.windowWidth, options.windowHeight};
        window = engine::Window::Open(settings, error);
        if (!window) engine::Log::Info(error + "; running headless");
    }
    // Its GL objects go while the window's context still exists: declared after the window.
    std::optional<engine::Renderer> renderer;
    if (window) {
        std::string error;
        renderer.emplace();
        if (!renderer->Init(engine::FontFile(), error)) {
            std::cerr << "coaster: the renderer cannot start: " << error << '\n';
            return 2;
        }
    }
    if (!window && !options.screenshotFile.empty()) {
        engine::Log::Info("--screenshot needs a window run; no screenshot taken");
    }

    // Declared before the world: the world's sounds stop into a mixer that still exists. Only a window run that
    // the player plays goes to the speakers: a scripted run is a recording, faster than real time.
    AudioOutput audio;
    if (std::string error; !audio.Start(options.audioOutFile, window && !script, error)) {
        std::cerr << "coaster: " << error << '\n';
        return 2;
    }

    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    // Its lines share standard output with a trace sent there; the trace's lines are JSON objects.
    std::optional<Autoplay> player;
    if (autoplay) player.emplace(AutoplaySettings(options, seed), std::cout);
    engine::World world(seed);
    const TraceClock clock(world.time());
    world.Watch(options.watch);
    scenes::RegisterGameScene(world, GameName(options.game));

    int exitCode = 0;
    if (window) {
        WindowRun run(options, world, *window, *renderer, script ? &*script : nullptr, &audio);
        world.LoadSceneNow("GameScene");
        while (run.Step()) {
        }
        exitCode = run.Finish();
    } else {
        world.LoadSceneNow("GameScene");
        exitCode = player ? RunAutoplay(options, world, *player, audio)
                          : RunFrames(options, world, script ? &*script : nullptr, audio);
    }
    if (std::string error; !audio.Finish(error)) {
        std::cerr << "coaster: " << error << '\n';
        return 2;
    }
    return exitCode;
}

int PrintAnalytics(const Options& options) {
    const auto profile = OpenProfile(options);
    if (!profile) return 2;
    engine::Analytics::PrintQueue(profile->database(), std::cout);
    return 0;
}

}  // namespace app
