/*
 * Turns the command line into an Options value or one failure message. ParseOptions picks a
 * command by the first word; that command's parse function then walks the rest with a
 * CommandParser and a table of rules, and each rule's Apply checks one value and writes it into
 * the shared Options. Parsing stops at the first error, and the caller then gets the message
 * without the partly filled options. The default data folder is worked out last, when no option
 * has set one.
 */
#include "app/options.h"
#include "app/quote.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace app {

namespace {

// Accepts the text only if the number uses all of it: "60" gives 60, while "60x", " 60" and "+60"
// give nothing. A value too large for Number is an error from from_chars, so it is refused instead
// of wrapping.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Like ParseWhole, but from_chars also reads "inf" and "nan" as doubles, hence the isfinite test.
// Without it, an infinite value would pass the callers' "greater than 0" checks. Exponents are
// accepted: "1e2" is 100.
std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Each Apply says what is wrong with the value, if anything; the caller names the option.
using Apply = engine::Result<void> (*)(Options&, std::string_view value);

// One row of a command's option table. The name includes its dashes and is compared whole, so
// short forms of a name don't match. When takesValue is false, apply gets an empty value.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    Apply apply;
};

// Compares with GameName, so the accepted words are the ones GameName returns. A new Game has to
// be added to this list and to the message as well as to GameName.
engine::Result<void> ApplyGame(Options& options, std::string_view value) {
    for (const Game game : {Game::Sling, Game::Coaster, Game::Kick}) {
        if (value == GameName(game)) {
            options.game = game;
            return {};
        }
    }
    return engine::Failure{"expected sling, coaster or kick, got " + Quote(value)};
}

engine::Result<void> ApplyDataDir(Options& options, std::string_view value) {
    options.dataDir = value;
    return {};
}

engine::Result<void> ApplyHeadless(Options& options, std::string_view) {
    options.headless = true;
    return {};
}

engine::Result<void> ApplyScript(Options& options, std::string_view value) {
    options.scriptFile = value;
    return {};
}

engine::Result<void> ApplyAutoplay(Options& options, std::string_view value) {
    const auto levels = ParseWhole<int>(value);
    if (!levels || *levels < 1) return engine::Failure{"expected a whole number of at least 1, got " + Quote(value)};
    options.autoplayLevels = *levels;
    return {};
}

engine::Result<void> ApplyTrace(Options& options, std::string_view value) {
    options.traceFile = value;
    return {};
}

// Splits "A,B" into two names. They are gathered in a local list first, so a bad value adds
// nothing to the options; a good one is appended, which lets --watch be repeated. Duplicates are
// kept.
engine::Result<void> ApplyWatch(Options& options, std::string_view value) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // Without a further comma the count is npos and the name runs to the end. After a trailing
        // comma, as in "A,", start equals the size: substr still allows that and gives an empty
        // name, which fails below.
        const std::string_view name = value.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (name.empty()) return engine::Failure{"empty name in " + Quote(value)};
        names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    options.watch.insert(options.watch.end(), names.begin(), names.end());
    return {};
}

// The unsigned type makes from_chars refuse a minus sign, so "-1" is an error and not a huge seed.
engine::Result<void> ApplySeed(Options& options, std::string_view value) {
    const auto seed = ParseWhole<std::uint64_t>(value);
    if (!seed) {
        return engine::Failure{"expected a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
               ", got " + Quote(value)};
    }
    options.seed = *seed;
    return {};
}

engine::Result<void> ApplyFps(Options& options, std::string_view value) {
    const auto fps = ParseWhole<int>(value);
    if (!fps || *fps < 1 || *fps > 1000) return engine::Failure{"expected a whole number from 1 to 1000, got " + Quote(value)};
    options.fps = *fps;
    return {};
}

// Sets both fields each time, so the last --scene-scale wins whole: "auto" after "0.8" clears the
// number, and a number after "auto" switches auto off.
engine::Result<void> ApplySceneScale(Options& options, std::string_view value) {
    if (value == "auto") {
        options.sceneScale.reset();
        options.sceneScaleAuto = true;
        return {};
    }
    const auto scale = ParseDecimal(value);
    if (!scale || *scale < 0.5 || *scale > 1) return engine::Failure{"expected auto or a number from 0.5 to 1, got " + Quote(value)};
    options.sceneScale = static_cast<float>(*scale);
    options.sceneScaleAuto = false;
    return {};
}

engine::Result<void> ApplySeconds(Options& options, std::string_view value) {
    const auto seconds = ParseDecimal(value);
    if (!seconds || *seconds <= 0) return engine::Failure{"expected a positive number of seconds, got " + Quote(value)};
    options.seconds = *seconds;
    return {};
}

engine::Result<void> ApplySoak(Options& options, std::string_view value) {
    const auto seconds = ParseDecimal(value);
    if (!seconds || *seconds <= 0) return engine::Failure{"expected a positive number of seconds, got " + Quote(value)};
    options.soakSeconds = *seconds;
    return {};
}

engine::Result<void> ApplyScreenshot(Options& options, std::string_view value) {
    options.screenshotFile = value;
    return {};
}

// Splits at the first 'x': "540x960" gives 540 and 960. In "540x960x2" the height text is "960x2",
// which ParseWhole refuses, and "x960" fails on its empty width.
engine::Result<void> ApplyWindow(Options& options, std::string_view value) {
    const std::size_t x = value.find('x');
    const auto width = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(value.substr(0, x));
    const auto height = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(value.substr(x + 1));
    if (!width || !height || *width < 100 || *height < 100 || *width > 8192 || *height > 8192) {
        return engine::Failure{"expected WIDTHxHEIGHT, each from 100 to 8192, got " + Quote(value)};
    }
    options.windowWidth = *width;
    options.windowHeight = *height;
    return {};
}

engine::Result<void> ApplyAudioOut(Options& options, std::string_view value) {
    options.audioOutFile = value;
    return {};
}

engine::Result<void> ApplyStats(Options& options, std::string_view) {
    options.stats = true;
    return {};
}

engine::Result<void> ApplyAssetDir(Options& options, std::string_view value) {
    options.assetDir = value;
    return {};
}

// Options for play, the command used when the first word names no other. Find takes the first row
// with a matching name, so names must be unique within a table; the order of the rows has no other
// effect.
constexpr OptionRule playOptions[] = {
    {"--game", true, ApplyGame},         {"--headless", false, ApplyHeadless},
    {"--script", true, ApplyScript},     {"--autoplay", true, ApplyAutoplay},
    {"--trace", true, ApplyTrace},       {"--watch", true, ApplyWatch},
    {"--data-dir", true, ApplyDataDir},  {"--seed", true, ApplySeed},
    {"--fps", true, ApplyFps},           {"--seconds", true, ApplySeconds},
    {"--screenshot", true, ApplyScreenshot}, {"--stats", false, ApplyStats},
    {"--window", true, ApplyWindow},     {"--audio-out", true, ApplyAudioOut},
    {"--soak", true, ApplySoak},         {"--scene-scale", true, ApplySceneScale},
};

constexpr OptionRule analyticsOptions[] = {
    {"--data-dir", true, ApplyDataDir},
    {"--game", true, ApplyGame},
};

constexpr OptionRule assetNewOptions[] = {
    {"--dir", true, ApplyAssetDir},
};

// A lone "-" counts as a plain argument, and so does an empty one. Anything longer that starts
// with a dash is an option, even "-5".
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// Walks the arguments of one command; positional arguments go to `positional`.
class CommandParser {
public:
    // Keeps views of the arguments, rules and name without copying them, so all three must outlive
    // the parser. The parse functions below use it as a local and finish with it before they
    // return.
    CommandParser(std::span<const std::string_view> args, std::span<const OptionRule> rules, std::string_view commandName)
        : args(args), rules(rules), commandName(commandName) {}

    // Fails at the first wrong argument. `positional` takes each non-option argument and may fail it.
    template <typename Positional>
    engine::Result<void> Run(Options& options, Positional&& positional) {
        for (std::size_t index = 0; index < args.size(); ++index) {
            const std::string_view arg = args[index];
            if (!IsOption(arg)) {
                engine::Result<void> taken = positional(arg);
                if (!taken) return taken;
                continue;
            }
            // Without '=' the position is npos and the name is the whole argument. "--fps=30"
            // splits into "--fps" and "30"; only the first '=' splits, so a value may contain more
            // of them.
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            // Help ends the walk with success, so errors after it are not reported, while an error
            // before it still wins. Callers have to look at options.help before they require
            // anything else.
            if (name == "--help" || name == "-h") {
                if (equals != std::string_view::npos) return engine::Failure{std::string(name) + ": takes no value"};
                options.help = true;
                return {};
            }
            const OptionRule* rule = Find(name);
            if (!rule) return engine::Failure{"unknown option " + Quote(name) + std::string(commandName)};
            std::string_view value;
            if (equals != std::string_view::npos) {
                if (!rule->takesValue) return engine::Failure{std::string(name) + ": takes no value"};
                value = arg.substr(equals + 1);
            } else if (rule->takesValue) {
                // Only a following "--" counts as a missing value. A single dash passes, so
                // "--trace -" works and "--seed -1" reaches ApplySeed, which gives the clearer
                // message. A value that itself starts with "--" has to be written as --opt=VALUE.
                if (index + 1 == args.size() || args[index + 1].starts_with("--")) {
                    return engine::Failure{std::string(name) + ": missing value"};
                }
                // Moves the loop's own index on, so the value is not read again as an argument.
                value = args[++index];
            }
            // Catches "--game=" as well as an empty separate argument, so an Apply that takes a
            // value never gets an empty one.
            if (rule->takesValue && value.empty()) return engine::Failure{std::string(name) + ": missing value"};
            const engine::Result<void> applied = rule->apply(options, value);
            // Puts the option's name in front, which the Apply functions leave out of their
            // messages: "--fps: expected a whole number from 1 to 1000, got ...".
            if (!applied) return engine::Failure{std::string(name) + ": " + applied.error()};
        }
        return {};
    }

private:
    const OptionRule* Find(std::string_view name) const {
        for (const OptionRule& rule : rules) {
            if (rule.name == name) return &rule;
        }
        return nullptr;
    }

    std::span<const std::string_view> args;
    std::span<const OptionRule> rules;
    std::string_view commandName;  // " for 'coaster analytics'" and the like; empty for play
};

engine::Result<void> ParsePlay(std::span<const std::string_view> args, Options& options) {
    // Only the first argument can name a command; later words are strays.
    if (!args.empty() && !IsOption(args.front())) return engine::Failure{"unknown command " + Quote(args.front())};
    CommandParser parser(args, playOptions, "");
    // Reached by a plain word after an option, such as "now" in "--headless now"; a plain first
    // word has already failed above as an unknown command.
    return parser.Run(options, [](std::string_view arg) -> engine::Result<void> {
        return engine::Failure{"unexpected argument " + Quote(arg)};
    });
}

engine::Result<void> ParseAnalytics(std::span<const std::string_view> args, Options& options) {
    options.command = Command::Analytics;
    CommandParser parser(args, analyticsOptions, " for 'coaster analytics'");
    return parser.Run(options, [](std::string_view arg) -> engine::Result<void> {
        return engine::Failure{"analytics: unexpected argument " + Quote(arg)};
    });
}

// Parses what follows "asset": the word "new", then one menu entry and its options in either
// order.
engine::Result<void> ParseAsset(std::span<const std::string_view> args, Options& options) {
    options.command = Command::AssetNew;
    if (args.empty()) return engine::Failure{"asset: missing subcommand (expected 'new')"};
    // Needed here because the parser below starts after "new" and would not see a help option
    // standing in that word's place.
    if (args.front() == "--help" || args.front() == "-h") {
        options.help = true;
        return {};
    }
    if (args.front() != "new") return engine::Failure{"asset: expected 'new', got " + Quote(args.front())};
    // Kept apart from the entry's text because an empty argument is also passed as a positional
    // one. The flag tells a missing entry from an empty one, and makes a second entry fail even if
    // the first was empty.
    bool haveEntry = false;
    CommandParser parser(args.subspan(1), assetNewOptions, " for 'coaster asset new'");
    const engine::Result<void> parsed = parser.Run(options, [&](std::string_view arg) -> engine::Result<void> {
        if (haveEntry) return engine::Failure{"asset new: unexpected argument " + Quote(arg)};
        haveEntry = true;
        options.assetMenuEntry = arg;
        return {};
    });
    // Help returns before the entry checks, so "asset new --help" succeeds without a menu entry.
    if (!parsed || options.help) return parsed;
    if (!haveEntry) return engine::Failure{"asset new: missing menu entry (for example \"Upgrades\")"};
    if (options.assetMenuEntry.empty()) return engine::Failure{"asset new: empty menu entry"};
    return {};
}

}  // namespace

std::string_view GameName(Game game) {
    switch (game) {
        case Game::Sling: return "sling";
        case Game::Coaster: return "coaster";
        case Game::Kick: return "kick";
    }
    return "sling";
}

// Copies the name because getenv needs a terminated string, which a view need not be. The value is
// copied too, so later changes to the environment don't affect it. A variable that is set but
// empty gives an empty string, not nullopt.
std::optional<std::string> ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// A relative or empty XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried next. With
// HOME=/home/me the result is /home/me/.local/share/coaster. The last resort depends on the
// working directory.
std::string DefaultDataDir(const EnvironmentLookup& environment) {
    const auto xdgDataHome = environment("XDG_DATA_HOME");
    if (xdgDataHome && xdgDataHome->starts_with('/')) return *xdgDataHome + "/coaster";
    const auto home = environment("HOME");
    if (home && !home->empty()) return *home + "/.local/share/coaster";
    return "./coaster-data";
}

// Expects the arguments without the program's name. A command word counts only in first place:
// "--game kick analytics" is parsed as play and fails on the stray "analytics".
engine::Result<Options> ParseOptions(std::span<const std::string_view> args, const EnvironmentLookup& environment) {
    Options options;
    engine::Result<void> parsed;
    if (!args.empty() && args.front() == "analytics") {
        parsed = ParseAnalytics(args.subspan(1), options);
    } else if (!args.empty() && args.front() == "asset") {
        parsed = ParseAsset(args.subspan(1), options);
    } else {
        parsed = ParsePlay(args, options);
    }
    if (!parsed) return engine::Failure{parsed.error()};
    // Empty can only mean that no --data-dir was given, since the parser refuses an empty value.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir(environment);
    return options;
}

engine::Result<Options> ParseOptions(std::span<const std::string_view> args) { return ParseOptions(args, ProcessEnvironment); }

// This text is written by hand and not built from the option tables, so a new option or a changed
// limit, such as the 1 to 1000 of --fps, has to be entered here too.
std::string Usage() {
    return "usage:\n"
           "  coaster [options]                      play one game\n"
           "  coaster analytics [--data-dir DIR] [--game G]\n"
           "                                         print the analytics queue\n"
           "  coaster asset new \"MENU ENTRY\" [--dir DIR]\n"
           "                                         write a new asset with its default file name\n"
           "\n"
           "options (each takes --opt VALUE or --opt=VALUE):\n"
           "  --game sling|coaster|kick   which game to run (default sling)\n"
           "  --headless                  no window, fixed frame time (default when there is no display)\n"
           "  --script FILE               drive the first touch and UI clicks from FILE\n"
           "  --autoplay N                a built-in player plays N levels (N >= 1) headless, then exits;\n"
           "                              one line per level on standard output:\n"
           "                                level L: complete|failed|stuck, coins C, S s\n"
           "                              (L counts from 1, C is the currency on the end page, S the game\n"
           "                              seconds from the level's load to its end; a level that has not\n"
           "                              ended after 120 s is stuck: exit 1); not with --script\n"
           "  --trace FILE                write the trace, one JSON object per line ('-': standard output)\n"
           "  --watch NAME[,NAME...]      trace the active state of these objects and the text of such\n"
           "                              labels, and where each of them stands when the run ends\n"
           "                              (repeatable)\n"
           "  --data-dir DIR              player data folder (default $XDG_DATA_HOME/coaster,\n"
           "                              else $HOME/.local/share/coaster, else ./coaster-data)\n"
           "  --seed N                    seed of the random generator (0 to 2^64-1)\n"
           "  --fps N                     frames per second of headless and scripted runs, 1 to 1000\n"
           "                              (default 60; a window run without a script runs at the\n"
           "                              game's own frame rate)\n"
           "  --seconds S                 stop after S seconds of game time\n"
           "  --screenshot FILE           save a screenshot at exit (window runs)\n"
           "  --audio-out FILE            write what the player hears as a WAV file (48 kHz stereo 16-bit),\n"
           "                              mixed on the game's frames: the same script and seed give the\n"
           "                              same file; no sound goes to the speakers then\n"
           "  --stats                     print frame-cost percentiles at exit\n"
           "  --window WIDTHxHEIGHT       the window's size in points (window runs; default 540x960)\n"
           "  --scene-scale auto|S        the 3D scene's share of the window's resolution, 0.5 to 1 (the UI\n"
           "                              is always sharp); auto lowers it when frames run late, to hold\n"
           "                              60 fps (the default of a window run without a script; a scripted\n"
           "                              run draws at 1, so its screenshot is reproducible)\n"
           "  --soak S                    headless: random touches, clicks on the buttons showing and\n"
           "                              reloads for S seconds of wall time, then print the frames\n"
           "                              and scene loads; not with --script or --autoplay\n"
           "  --help, -h                  print this text\n";
}

}  // namespace app
