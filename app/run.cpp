#include "app/run.h"

#include "app/audio_output.h"
#include "app/autoplay_input.h"
#include "app/frame_clock.h"
#include "app/input_source.h"
#include "app/run_loop.h"
#include "app/script.h"
#include "app/script_input.h"
#include "app/script_player.h"
#include "app/soak_input.h"
#include "app/watch_poses.h"
#include "app/window_session.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/profile.h"
#include "scenes/game_scene.h"
#include "scenes/shared/shipped_assets.h"

#include <cerrno>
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
    engine::Result<std::unique_ptr<engine::Profile>> profile = engine::Profile::Open(options.dataDir, GameName(options.game));
    if (!profile) {
        std::cerr << "coaster: " << profile.error() << '\n';
        return nullptr;
    }
    return std::move(*profile);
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

Autoplay::Settings AutoplaySettings(const Options& options, std::uint64_t seed) {
    Autoplay::Settings settings;
    settings.levels = options.autoplayLevels;
    settings.game = options.game == Game::Kick ? Autoplay::Game::Kick : Autoplay::Game::Sling;
    settings.seed = seed;
    return settings;
}

}  // namespace

double StopTime(const Options& options, bool sourceEndsRun) {
    if (options.seconds) return *options.seconds;
    return sourceEndsRun ? -1.0 : DefaultHeadlessSeconds;
}

int RunGame(const Options& options) {
    // The built-in player always runs headless; it needs no word about it. A run that will open a window starts
    // loading the window module now, while it reads its assets and the player's profile.
    const bool autoplay = options.autoplayLevels > 0;
    const bool displayPresent = ProcessEnvironment("DISPLAY") || ProcessEnvironment("WAYLAND_DISPLAY");
    std::optional<WindowModuleLoad> windowModule;
    if (!options.headless && displayPresent && !autoplay && !options.soakSeconds) windowModule.emplace();

    // Every scene builds its shop from the upgrade assets: a missing or broken one stops the game here, with one
    // line naming the file and field, before any window opens or the player's file is touched.
    if (const engine::Result<UpgradeSet> upgrades = scenes::ShippedUpgrades(); !upgrades) {
        std::cerr << "coaster: " << upgrades.error() << '\n';
        return 2;
    }
    if (autoplay && !options.scriptFile.empty()) {
        std::cerr << "coaster: --script and --autoplay cannot be used together: the built-in player makes the "
                     "touches and clicks itself\n";
        return 2;
    }
    if (options.soakSeconds && (autoplay || !options.scriptFile.empty())) {
        std::cerr << "coaster: --soak makes its own touches and clicks: not with --script or --autoplay\n";
        return 2;
    }
    const bool scripted = !options.scriptFile.empty();
    std::optional<ScriptPlayer> script;
    if (scripted) {
        engine::Result<ScriptCommands> parsed = LoadScript(options.scriptFile);
        if (!parsed) {
            std::cerr << "coaster: " << parsed.error() << '\n';
            return 2;
        }
        script.emplace(std::move(*parsed), options.scriptFile);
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

    std::unique_ptr<WindowSession> window;
    if (windowModule) {
        engine::Result<std::unique_ptr<WindowSession>> opened = windowModule->Open({options.windowWidth, options.windowHeight});
        if (opened) {
            window = std::move(*opened);
        } else {
            engine::Log::Info(opened.error() + "; running headless");
        }
    }
    if (!window && !options.screenshotFile.empty()) {
        engine::Log::Info("--screenshot needs a window run; no screenshot taken");
    }

    // Declared before the world: the world's sounds stop into a mixer that still exists. Only a window run that
    // the player plays goes to the speakers: a scripted run is a recording, faster than real time. Started before
    // the renderer, whose start a live run's sounds load beside.
    AudioOutput audio;
    if (const engine::Result<void> started = audio.Start(options.audioOutFile, !scripted ? window.get() : nullptr); !started) {
        std::cerr << "coaster: " << started.error() << '\n';
        return 2;
    }
    if (window) {
        const engine::Result<void> started = window->StartRenderer();
        if (!started) {
            std::cerr << "coaster: the renderer cannot start: " << started.error() << '\n';
            return 2;
        }
    }

    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::World world(seed);
    const TraceClock clock(world.time());
    world.Watch(options.watch);
    scenes::RegisterGameScene(world, GameName(options.game));

    // The input: the built-in player, the script, or nobody; in a window, its events around them. A window run
    // with a script uses the fixed frames of the headless run, so a script and its screenshot are reproducible.
    std::unique_ptr<InputSource> input;
    const SoakInput* soak = nullptr;
    if (autoplay) {
        // Its lines share standard output with a trace sent there; the trace's lines are JSON objects.
        input = std::make_unique<AutoplayInput>(AutoplaySettings(options, seed), std::cout);
    } else if (options.soakSeconds) {
        auto soakInput = std::make_unique<SoakInput>(*options.soakSeconds, seed, std::cout);
        soak = soakInput.get();
        input = std::move(soakInput);
    } else if (script) {
        input = std::make_unique<ScriptInput>(std::move(*script), world, options.seconds.has_value());
    } else if (!window) {
        input = std::make_unique<NoInput>();
    }
    std::unique_ptr<WindowRun> view;
    if (window) {
        view = window->Attach(world, input.get());
        if (options.sceneScale) {
            view->SetSceneScale(*options.sceneScale);
        } else if (options.sceneScaleAuto || !scripted) {
            view->ScaleAutomatically();
        }
    }
    InputSource& source = view ? view->input() : *input;
    const FrameClock frameClock = window && !scripted ? FrameClock::Real()
                                                    : FrameClock::Fixed(1.0f / static_cast<float>(options.fps));

    RunLoop loop(world, source, frameClock, StopTime(options, source.EndsByItself()), &audio, view.get());
    if (options.stats) loop.MeasureFrames();
    audio.Bind();
    world.LoadSceneNow("GameScene");
    loop.Run();
    if (traceOut) WritePoses(world, options.watch, *traceOut);
    const int exitCode = loop.Finish(view ? options.screenshotFile : std::string());
    if (soak) soak->Report(world);
    if (const engine::Result<void> finished = audio.Finish(); !finished) {
        std::cerr << "coaster: " << finished.error() << '\n';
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
