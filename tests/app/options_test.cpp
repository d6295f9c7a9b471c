/*
 * Checks how command lines turn into an Options value or a one-line error, with no game started.
 * Command lines go through the Parse helper, which hands ParseOptions a made-up environment, so
 * the expected data folder is the same on any machine. Two tables drive the main tests: good lines
 * carry a check to run on the parsed options, bad lines carry the exact error text. A third table
 * feeds different user folder variables to DefaultDataDir and to the parser, which must agree, and
 * the last test searches the usage text for the command and option names.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {
namespace {

// A fixed environment, so the default data folder does not depend on the machine running the tests.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string, std::less<>> variables) {
    // The lambda owns the map, so the lookup stays usable after the caller's map is gone. A
    // missing variable gives nullopt while one set to "" gives an empty string, a difference the
    // data folder cases rely on.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        // The map's std::less<> lets find take the string_view as it is, without building a
        // std::string first.
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// HOME is the single variable set here, which is why the default folder expected below is
// /home/player/.local/share/coaster.
engine::Result<Options> Parse(std::vector<std::string_view> args) {
    return ParseOptions(args, FakeEnvironment({{"HOME", "/home/player"}}));
}

// The check runs after the parse is known to have succeeded, so it may read the options freely.
// The args are views and must point at text that outlives the case; string literals do.
struct GoodCase {
    std::vector<std::string_view> args;
    std::function<void(const Options&)> check;
};

TEST(OptionsTest, AcceptsGoodCommandLines) {
    const std::vector<GoodCase> cases = {
        {{},
         [](const Options& o) {
             // An empty command line pins down the defaults: play the sling game at 60 fps in a
             // window, with no seed and no time limit.
             EXPECT_EQ(o.command, Command::Play);
             EXPECT_EQ(o.game, Game::Sling);
             EXPECT_EQ(o.fps, 60);
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.help);
             EXPECT_FALSE(o.seed.has_value());
             EXPECT_FALSE(o.seconds.has_value());
             // Zero stands for "not asked for" and cannot be typed: the bad cases show --autoplay
             // 0 being refused.
             EXPECT_EQ(o.autoplayLevels, 0);
             EXPECT_TRUE(o.traceFile.empty());
             EXPECT_EQ(o.dataDir, "/home/player/.local/share/coaster");
         }},
        {{"--game", "kick", "--headless", "--script", "s.txt", "--autoplay", "3", "--trace", "-", "--seed",
          "18446744073709551615", "--fps", "1000", "--seconds", "2.5", "--screenshot", "shot.png", "--stats",
          "--data-dir", "/tmp/d"},
         [](const Options& o) {
             EXPECT_EQ(o.game, Game::Kick);
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.scriptFile, "s.txt");
             EXPECT_EQ(o.autoplayLevels, 3);
             EXPECT_EQ(o.traceFile, "-");
             // The largest 64-bit unsigned value, 2^64 - 1, must come through exactly; one more is
             // an error in the bad cases.
             EXPECT_EQ(o.seed, 18446744073709551615ull);
             EXPECT_EQ(o.fps, 1000);
             // 2.5 has an exact binary form, so plain equality is fine here.
             EXPECT_EQ(o.seconds, 2.5);
             EXPECT_EQ(o.screenshotFile, "shot.png");
             EXPECT_TRUE(o.stats);
             EXPECT_EQ(o.dataDir, "/tmp/d");
         }},
        {{"--game=coaster", "--fps=1", "--seed=0", "--trace=out.jsonl", "--script=--odd-name"},
         [](const Options& o) {
             EXPECT_EQ(o.game, Game::Coaster);
             EXPECT_EQ(o.fps, 1);
             EXPECT_EQ(o.seed, 0u);
             EXPECT_EQ(o.traceFile, "out.jsonl");
             // After an equals sign the value may start with dashes. Written as two arguments,
             // --script --headless counts as a missing value instead.
             EXPECT_EQ(o.scriptFile, "--odd-name");
         }},
        {{"--watch", "Wagon,Sling", "--watch=Coin"},
         [](const Options& o) { EXPECT_EQ(o.watch, (std::vector<std::string>{"Wagon", "Sling", "Coin"})); }},
        {{"--fps", "30", "--fps", "120"}, [](const Options& o) { EXPECT_EQ(o.fps, 120); }},
        {{"--window", "900x600"},
         [](const Options& o) {
             EXPECT_EQ(o.windowWidth, 900);
             EXPECT_EQ(o.windowHeight, 600);
         }},
        {{"--seconds", "1e-3"}, [](const Options& o) { EXPECT_EQ(o.seconds, 1e-3); }},
        {{"--scene-scale", "0.75"},
         [](const Options& o) {
             EXPECT_EQ(o.sceneScale, 0.75f);
             EXPECT_FALSE(o.sceneScaleAuto);
         }},
        {{"--scene-scale", "0.5", "--scene-scale", "auto"},
         [](const Options& o) {
             // The later option wins as a whole: auto drops the 0.5 given before it as well as
             // setting its own flag.
             EXPECT_FALSE(o.sceneScale);
             EXPECT_TRUE(o.sceneScaleAuto);
         }},
        // --help ends parsing: what follows is not looked at.
        {{"--fps", "30", "-h", "--bogus"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"analytics"},
         [](const Options& o) {
             EXPECT_EQ(o.command, Command::Analytics);
             // The analytics command falls back to the same data folder as play, so it looks where
             // the game keeps its data by default.
             EXPECT_EQ(o.dataDir, "/home/player/.local/share/coaster");
         }},
        {{"analytics", "--game", "kick", "--data-dir=/d"},
         [](const Options& o) {
             EXPECT_EQ(o.command, Command::Analytics);
             EXPECT_EQ(o.game, Game::Kick);
             EXPECT_EQ(o.dataDir, "/d");
         }},
        {{"analytics", "--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"asset", "new", "Market Items", "--dir", "assets/x"},
         [](const Options& o) {
             EXPECT_EQ(o.command, Command::AssetNew);
             // The menu entry is one argument, so its space is kept and it is not split into two
             // words.
             EXPECT_EQ(o.assetMenuEntry, "Market Items");
             EXPECT_EQ(o.assetDir, "assets/x");
         }},
        {{"asset", "new", "--dir=out", "Upgrades"},
         [](const Options& o) {
             // Options may come before the menu entry as well as after it.
             EXPECT_EQ(o.assetMenuEntry, "Upgrades");
             EXPECT_EQ(o.assetDir, "out");
         }},
        {{"asset", "new", "-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
    };
    for (const GoodCase& c : cases) {
        std::string line;
        // The joined line serves the failure message alone. Arguments are separated by spaces
        // without quotes, so "Market Items" reads there like two arguments.
        for (const std::string_view arg : c.args) line += std::string(arg) + " ";
        SCOPED_TRACE("coaster " + line);
        const engine::Result<Options> result = Parse(c.args);
        // A fatal assertion, because the next line dereferences the result, which holds options
        // just when parsing succeeded. It also ends the test, so the cases after a failing one do
        // not run.
        ASSERT_TRUE(result.ok()) << result.error();
        c.check(*result);
    }
}

// The error is the whole message, compared character for character, so rewording one in the parser
// means changing it here too.
struct BadCase {
    std::vector<std::string_view> args;
    std::string_view error;
};

TEST(OptionsTest, RejectsBadCommandLinesWithOneClearLine) {
    // Numeric cases sit just outside the accepted range, such as 0 and 1001 for --fps, or are not
    // fully numbers, such as 60.5 and 2s. An unknown option is reported without its value:
    // --bogus=3 names '--bogus'. A newline inside a value is printed as the four characters \x0a,
    // which keeps the message on one line.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=3"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"play"}, "unknown command 'play'"},
        {{"--stats", "extra"}, "unexpected argument 'extra'"},
        {{"--window", "900"}, "--window: expected WIDTHxHEIGHT, each from 100 to 8192, got '900'"},
        {{"--window", "900x-6"}, "--window: expected WIDTHxHEIGHT, each from 100 to 8192, got '900x-6'"},
        {{"--window", "50x50"}, "--window: expected WIDTHxHEIGHT, each from 100 to 8192, got '50x50'"},
        {{"--script"}, "--script: missing value"},
        {{"--script="}, "--script: missing value"},
        {{"--script", "--headless"}, "--script: missing value"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--help=1"}, "--help: takes no value"},
        {{"--game", "golf"}, "--game: expected sling, coaster or kick, got 'golf'"},
        {{"--game", "Sling"}, "--game: expected sling, coaster or kick, got 'Sling'"},
        {{"--fps", "abc"}, "--fps: expected a whole number from 1 to 1000, got 'abc'"},
        {{"--fps", "0"}, "--fps: expected a whole number from 1 to 1000, got '0'"},
        {{"--fps", "1001"}, "--fps: expected a whole number from 1 to 1000, got '1001'"},
        {{"--fps", "60.5"}, "--fps: expected a whole number from 1 to 1000, got '60.5'"},
        {{"--fps", "99999999999999999999"}, "--fps: expected a whole number from 1 to 1000, got '99999999999999999999'"},
        {{"--fps", " 60"}, "--fps: expected a whole number from 1 to 1000, got ' 60'"},
        {{"--autoplay", "0"}, "--autoplay: expected a whole number of at least 1, got '0'"},
        {{"--autoplay", "-2"}, "--autoplay: expected a whole number of at least 1, got '-2'"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed: expected a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--seconds", "0"}, "--seconds: expected a positive number of seconds, got '0'"},
        {{"--scene-scale", "0.4"}, "--scene-scale: expected auto or a number from 0.5 to 1, got '0.4'"},
        {{"--scene-scale", "fast"}, "--scene-scale: expected auto or a number from 0.5 to 1, got 'fast'"},
        {{"--seconds", "-1"}, "--seconds: expected a positive number of seconds, got '-1'"},
        {{"--seconds", "inf"}, "--seconds: expected a positive number of seconds, got 'inf'"},
        {{"--seconds", "nan"}, "--seconds: expected a positive number of seconds, got 'nan'"},
        {{"--seconds", "1e999"}, "--seconds: expected a positive number of seconds, got '1e999'"},
        {{"--seconds", "2s"}, "--seconds: expected a positive number of seconds, got '2s'"},
        {{"--watch", "a,,b"}, "--watch: empty name in 'a,,b'"},
        {{"--watch", ",a"}, "--watch: empty name in ',a'"},
        {{"--watch", "a,"}, "--watch: empty name in 'a,'"},
        {{"--game", "a\nb"}, "--game: expected sling, coaster or kick, got 'a\\x0ab'"},
        {{"analytics", "--fps", "30"}, "unknown option '--fps' for 'coaster analytics'"},
        {{"analytics", "now"}, "analytics: unexpected argument 'now'"},
        {{"analytics", "--game", "chess"}, "--game: expected sling, coaster or kick, got 'chess'"},
        {{"asset"}, "asset: missing subcommand (expected 'new')"},
        {{"asset", "delete", "X"}, "asset: expected 'new', got 'delete'"},
        {{"asset", "new"}, "asset new: missing menu entry (for example \"Upgrades\")"},
        {{"asset", "new", ""}, "asset new: empty menu entry"},
        {{"asset", "new", "A", "B"}, "asset new: unexpected argument 'B'"},
        {{"asset", "new", "A", "--dir"}, "--dir: missing value"},
        {{"asset", "new", "A", "--headless"}, "unknown option '--headless' for 'coaster asset new'"},
    };
    for (const BadCase& c : cases) {
        std::string line;
        for (const std::string_view arg : c.args) line += std::string(arg) + " ";
        SCOPED_TRACE("coaster " + line);
        const engine::Result<Options> result = Parse(c.args);
        // Stops before error() is read from a result that holds options.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.error);
    }
}

TEST(OptionsTest, DefaultDataDirFollowsTheUserFolders) {
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        std::string_view dataDir;
    };
    // The order of preference is XDG_DATA_HOME, then HOME, then a folder under the current
    // directory. An empty or relative XDG_DATA_HOME counts as unset, so "relative/dir" with
    // HOME=/home/p gives /home/p/.local/share/coaster; an empty HOME is passed over in the same
    // way.
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/coaster"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/coaster"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/coaster"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/coaster"},
        {{{"HOME", ""}}, "./coaster-data"},
        {{}, "./coaster-data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultDataDir(FakeEnvironment(c.variables)), c.dataDir);
        const std::vector<std::string_view> noArgs;
        // With no --data-dir, the parser must arrive at the same folder as the direct call above.
        EXPECT_EQ(ParseOptions(noArgs, FakeEnvironment(c.variables))->dataDir, c.dataDir);
    }
}

TEST(OptionsTest, UsageNamesEveryCommandAndOption) {
    const std::string usage = Usage();
    // The list is kept by hand: a new option is not checked until its name is added here.
    for (const std::string_view word : {"analytics", "asset new", "--game", "--headless", "--script", "--autoplay",
                                        "--trace", "--watch", "--data-dir", "--seed", "--fps", "--seconds",
                                        "--screenshot", "--stats", "--window", "--scene-scale", "--help", "--dir"}) {
        // A non-fatal check, so one run reports all the words the usage text lacks.
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace app
