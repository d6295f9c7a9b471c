// The command line of the coaster executable: which command to run and the options of a run.
#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class Command { Play, Analytics, AssetNew };

enum class Game { Sling, Coaster, Kick };

// "sling", "coaster" or "kick": the name used on the command line.
std::string_view GameName(Game game);

struct Options {
    Command command = Command::Play;
    bool help = false;  // --help / -h: print Usage() and exit 0; nothing else is meaningful then

    // Play, and the analytics command (game, dataDir).
    Game game = Game::Sling;
    std::string dataDir;  // always filled: the given folder or the user's default
    bool headless = false;  // only the raw flag: the app also runs headless when no display exists
    std::string scriptFile;  // empty: no script
    int autoplayLevels = 0;  // 0: no autoplay
    std::string traceFile;  // empty: no trace; "-": standard output
    std::vector<std::string> watch;  // every --watch, in order
    std::optional<std::uint64_t> seed;  // empty: the engine picks one
    int fps = 60;
    std::optional<double> seconds;  // game seconds to run; empty: until the player quits
    std::string screenshotFile;
    std::string audioOutFile;  // empty: sound goes to the audio device in window runs, nowhere headless
    bool stats = false;
    // --scene-scale: the 3D scene's share of the window's resolution; empty: chosen frame by frame to hold the
    // frame rate ("auto", the default of a window run the player plays; a scripted run draws at 1 unless told).
    std::optional<float> sceneScale;
    bool sceneScaleAuto = false;
    int windowWidth = 540;  // --window WIDTHxHEIGHT, in points
    int windowHeight = 960;
    std::optional<double> soakSeconds;  // --soak: wall seconds of random play; empty: no soak

    // coaster asset new "MENU ENTRY" [--dir DIR]
    std::string assetMenuEntry;
    std::string assetDir;  // empty: the app's default folder
};

// Reads an environment variable; empty optional when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment, for the app.
std::optional<std::string> ProcessEnvironment(std::string_view name);

// $XDG_DATA_HOME/coaster, else $HOME/.local/share/coaster, else ./coaster-data. Empty variables count
// as unset, and so does a relative XDG_DATA_HOME (the XDG rules say to ignore it).
std::string DefaultDataDir(const EnvironmentLookup& environment);

// Parses the arguments after argv[0], left to right; the first bad argument ends parsing with an
// error, and --help ends it with help set. Values come as `--opt value` or `--opt=value`; in the
// first form a following argument that starts with "--" is not taken as the value (so
// `--script --headless` is "missing value"); use `--opt=--name` for such a value. A repeated
// option keeps its last value, except --watch, whose names accumulate.
// A failure is one line saying which argument is wrong.
engine::Result<Options> ParseOptions(std::span<const std::string_view> args, const EnvironmentLookup& environment);
engine::Result<Options> ParseOptions(std::span<const std::string_view> args);

std::string Usage();

}  // namespace app
