// The executable checks the upgrade assets every scene needs before it starts: a broken one is one line, exit 2.
// And a window run without the window module beside the executable says so and plays headless.
#include "tests/support/coaster_exe.h"
#include "tests/app/child_process.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace coaster_test {
namespace {

namespace fs = std::filesystem;

// The executable looks for "assets" beside itself: a link to it in a temporary folder, with a copy of the
// shipped assets there, runs on whatever those files say.
class StartupAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty()) << "no temporary folder";
        const fs::path built = coaster_test::CoasterExe();
        fs::copy(built.parent_path() / "assets", temp.path() / "assets", fs::copy_options::recursive);
        std::error_code failure;
        fs::create_hard_link(built, Exe(), failure);
        if (failure) fs::copy_file(built, Exe());
    }

    fs::path Exe() const { return temp.path() / "coaster"; }
    fs::path Upgrade(const std::string& name) const { return temp.path() / "assets" / "upgrades" / (name + ".json"); }

    ProcessResult Play() const {
        return RunProcess(Exe().string(), {"--headless", "--seconds", "0.5", "--data-dir", (temp.path() / "data").string()});
    }

    TempFolder temp;
};

TEST_F(StartupAssetsTest, TheShippedAssetsStartTheGame) {
    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "");
}

// The linked executable has no coaster-window.so beside it; the message names where it was looked for.
TEST_F(StartupAssetsTest, WithoutTheWindowModuleAWindowRunSaysWhyAndPlaysHeadless) {
    const char* const saved = ::getenv("DISPLAY");
    const std::string previous = saved ? saved : "";
    ::setenv("DISPLAY", ":4097", 1);  // never reached: the module is missing first
    const ProcessResult run =
        RunProcess(Exe().string(), {"--seconds", "0.2", "--data-dir", (temp.path() / "data").string()});
    if (saved) {
        ::setenv("DISPLAY", previous.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_TRUE(run.err.starts_with("coaster: info: cannot open a window: the window module " +
                                    (temp.path() / "coaster-window.so").string() + " cannot be loaded: "))
        << run.err;
    EXPECT_TRUE(run.err.ends_with("; running headless\n")) << run.err;
}

TEST_F(StartupAssetsTest, AMissingOrBrokenUpgradeAssetIsOneLineNamingFileAndFieldAndExitTwo) {
    struct Case {
        std::string label;
        std::string file;
        std::string content;  // empty: the file is removed
        std::string names;    // besides the file, the message names this
    };
    const std::vector<Case> cases = {
        {"malformed", "Speed", "{\"UpgradeType\": \"Speed\", ", "Speed.json"},
        {"missing field", "Roller",
         "{\"UpgradeType\": \"Roller\", \"StartValue\": 0, \"Multiplier\": 1, \"FirstLevelUpAmount\": 40}",
         "CurrencyMultiplier"},
        {"wrong type", "WagonCount",
         "{\"UpgradeType\": \"WagonCount\", \"StartValue\": \"none\", \"Multiplier\": 1, \"FirstLevelUpAmount\": 75, "
         "\"CurrencyMultiplier\": 1.5}",
         "StartValue"},
        {"missing file", "Roller", "", "Roller.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = Upgrade(c.file);
        const std::string shipped = [&] {
            std::ifstream in(file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        if (c.content.empty()) {
            fs::remove(file);
        } else {
            std::ofstream(file, std::ios::trunc) << c.content;
        }

        const ProcessResult run = Play();
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(temp.path() / "data")) << "nothing of the player's is touched";

        std::ofstream(file, std::ios::trunc) << shipped;
    }
}

}  // namespace
}  // namespace coaster_test
