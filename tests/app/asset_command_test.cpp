/*
 * Checks the command that creates a default asset file for a menu entry: its exit code, its exact
 * messages and the file left on disk. Most tests call app::NewAsset directly through the fixture,
 * which captures both output streams and supplies a temporary folder, then read the result back
 * with the asset loaders. The last test goes through the built executable instead. Success is exit
 * code 0, and a bad entry or folder is 2 with the reason on the error stream.
 */
#include "app/asset_command.h"

#include "data/asset_file.h"
#include "tests/app/child_process.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/coaster_exe.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file the entry's loader makes of `path`, or its message.
std::string LoadError(const std::string& entry, const fs::path& path) {
    // An empty string means the file loaded without error. Any entry other than the first two is
    // read as a market item, so callers must pass a known entry.
    if (entry == "Upgrades") return LoadUpgradeAsset(path).error;
    if (entry == "Level") return LoadLevelAsset(path).error;
    return LoadMarketItemAsset(path).error;
}

// GoogleTest builds a new fixture for each test, so files made by one test cannot take names in
// another.
class AssetCommandTest : public ::testing::Test {
protected:
    int Run(const std::string& entry, const std::string& folder) {
        // Both streams are emptied first, so after a call they hold the output of that run alone,
        // even when a test runs the command several times.
        out.str("");
        err.str("");
        return app::NewAsset(entry, folder, out, err);
    }

    coaster_test::TempFolder temp;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AssetCommandTest, EachEntryWritesItsDefaultFileThatLoadsBack) {
    const struct {
        const char* entry;
        const char* file;
    } cases[] = {
        {"Upgrades", "New Upgrade.json"},
        {"Level", "New Level.json"},
        {"MarketItem", "New MarketItem Type.json"},
    };
    // All three entries write into the same folder. The file name is not simply the entry's:
    // "Upgrades" gives "New Upgrade.json".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_EQ(Run(c.entry, temp.path().string()), 0) << err.str();
        const fs::path written = temp.path() / c.file;
        EXPECT_EQ(out.str(), "created '" + written.string() + "'\n");
        EXPECT_EQ(err.str(), "");
        ASSERT_TRUE(fs::is_regular_file(written));
        EXPECT_EQ(LoadError(c.entry, written), "");
    }

    // The defaults are a fresh record's: zeros, the first enumerators, no references.
    const AssetLoad<UpgradeBase> upgrade = LoadUpgradeAsset(temp.path() / "New Upgrade.json");
    // This has to be an ASSERT: the lines below dereference the asset, which is only sensible
    // after a successful load.
    ASSERT_TRUE(upgrade.ok());
    EXPECT_EQ(upgrade.asset->UpgradeType, UpgradeTypes::Roller);
    EXPECT_EQ(upgrade.asset->FirstLevelUpAmount, 0);
    EXPECT_EQ(upgrade.asset->CurrencyMultiplier, 0.0f);
    const AssetLoad<LevelBase> level = LoadLevelAsset(temp.path() / "New Level.json");
    ASSERT_TRUE(level.ok());
    EXPECT_EQ(level.asset->CubeColor, CubeColor::Blue);
    EXPECT_EQ(level.asset->Model, "");
    // The loaded Model is just an empty string, so the file's raw text is searched to pin that the
    // missing reference is written as null.
    EXPECT_NE(ReadFile(temp.path() / "New Level.json").find("\"Model\": null"), std::string::npos);
    const AssetLoad<ScriptableExample> item = LoadMarketItemAsset(temp.path() / "New MarketItem Type.json");
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(item.asset->Name, "");
    EXPECT_EQ(item.asset->Type, MarketItemType::Skin);
    EXPECT_FALSE(item.asset->IsDefault);
}

TEST_F(AssetCommandTest, ATakenNameIsNeverOverwrittenTheNextNumberIsUsed) {
    const fs::path original = temp.path() / "New Upgrade.json";
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the command runs.
        std::ofstream(original) << "hand-edited";
    }
    ASSERT_EQ(Run("Upgrades", temp.path().string()), 0) << err.str();
    ASSERT_EQ(Run("Upgrades", temp.path().string()), 0) << err.str();
    // The first run took "New Upgrade 1.json"; only the second run's message is left in the
    // stream, so it names number 2.
    EXPECT_EQ(out.str(), "created '" + (temp.path() / "New Upgrade 2.json").string() + "'\n");

    EXPECT_EQ(ReadFile(original), "hand-edited");
    EXPECT_EQ(LoadError("Upgrades", temp.path() / "New Upgrade 1.json"), "");
    EXPECT_EQ(LoadError("Upgrades", temp.path() / "New Upgrade 2.json"), "");
}

TEST_F(AssetCommandTest, AnUnknownEntryOrFolderIsRefusedAndWritesNothing) {
    // "Upgrade" is one letter short of a real entry, so a near match must be refused too.
    EXPECT_EQ(Run("Upgrade", temp.path().string()), 2);
    EXPECT_EQ(err.str(),
              "coaster asset new: unknown menu entry 'Upgrade'; known entries: \"Upgrades\", \"Level\", \"MarketItem\"\n");
    EXPECT_EQ(out.str(), "");

    const fs::path nowhere = temp.path() / "no such";
    EXPECT_EQ(Run("Level", nowhere.string()), 2);
    EXPECT_EQ(err.str(), "coaster asset new: --dir '" + nowhere.string() + "': no such folder\n");
    // A missing folder is reported, not created.
    EXPECT_FALSE(fs::exists(nowhere));

    // Checked last, so it covers both refusals above.
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

// Every --dir that cannot take the file is bad input: exit 2 and one line naming it.
TEST_F(AssetCommandTest, EveryBadFolderIsExitTwoWithOneLine) {
    const fs::path file = temp.path() / "a file";
    std::ofstream(file) << "x";
    fs::path locked = temp.path() / "locked";
    fs::create_directory(locked);
    // Read and execute without write: the folder can be listed and entered, but no file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Permissions do not stop root; the kernel's own folder does.
    if (::geteuid() == 0) locked = "/sys";
    struct Case {
        fs::path folder;
        std::string says;
    };
    // The cases are built after `locked` may have been switched to /sys, so the expected message
    // follows whichever folder is in use.
    for (const Case& c : {Case{temp.path() / "no such", "no such folder"}, Case{file, "not a folder"},
                          Case{locked, "cannot write"}}) {
        SCOPED_TRACE(c.folder.string());
        EXPECT_EQ(Run("Level", c.folder.string()), 2);
        const std::string text = err.str();
        EXPECT_TRUE(text.starts_with("coaster asset new: --dir '" + c.folder.string() + "': ")) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // The first newline must also be the last character, which rules out a second line.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
        EXPECT_EQ(out.str(), "");
    }
    // The path is spelled out again because `locked` may now be /sys; the write permission taken
    // away above is given back.
    fs::permissions(temp.path() / "locked", fs::perms::owner_all);
}

// Through the executable: the command line reaches the command and its exit code comes back.
TEST_F(AssetCommandTest, TheExecutableWritesTheAssetAndRefusesAnUnknownEntry) {
    const coaster_test::ProcessResult made =
        coaster_test::RunProcess(coaster_test::CoasterExe(), {"asset", "new", "MarketItem", "--dir", temp.path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.Describe();
    EXPECT_EQ(LoadError("MarketItem", temp.path() / "New MarketItem Type.json"), "");

    // The entry here is a single argument containing a space, and it must come back whole as an
    // unknown entry with exit code 2.
    const coaster_test::ProcessResult refused =
        coaster_test::RunProcess(coaster_test::CoasterExe(), {"asset", "new", "Market Items", "--dir", temp.path().string()});
    EXPECT_EQ(refused.exitCode, 2) << refused.Describe();
    EXPECT_NE(refused.err.find("known entries: \"Upgrades\", \"Level\", \"MarketItem\""), std::string::npos)
        << refused.err;
}

}  // namespace
