/*
 * Checks the asset files' path from JSON text to typed values and back, for upgrades, levels and
 * market items. Most tests start from one valid document per kind, parse it in memory, and compare
 * either the fields or the exact error text, which opens with the file name given to the parser.
 * Later tests go through real files in a temporary folder, then through the shipped folder, and
 * finally through the loader that gathers the three upgrades into one ordered set.
 */
#include "data/asset_file.h"

#include "data/asset_folder.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a load says went wrong; empty when it loaded.
template <class T>
std::string ErrorText(const AssetLoad<T>& load) {
    // The error is asked for only when the load failed, so tests can compare this text with an
    // empty string to mean success.
    return load.ok() ? std::string() : load.error();
}
using nlohmann::json;

// Selects both the parser in ErrorOf and the valid document that a fault case starts from.
enum class Kind { Upgrade, Level, MarketItem };

// These three documents carry every field their kind requires. The fault cases rely on that: a
// second fault in a base document could be reported in place of the one being tested.
const json validUpgrade = json::parse(R"({"UpgradeType": "Speed", "StartValue": 10, "Multiplier": 1.5,
                                          "FirstLevelUpAmount": 100, "CurrencyMultiplier": 1.25})");
// ModelMeshCollider is null on purpose: model names may be null, and the first test expects that
// to load as an empty string.
const json validLevel = json::parse(R"({"LevelNumber": 4, "Model": "Road", "ModelMeshCollider": null, "CubeSize": 2,
                                        "CubeColor": "Pink", "LevelBaseColor": "Sand", "FieldOfView": 60,
                                        "feverValue": 7, "IsChest": true})");
// Image is null here and loads as an empty string, while a null Name is refused in the fault cases
// below.
const json validItem =
    json::parse(R"({"Name": "Jet Hover", "Image": null, "Id": 3, "Type": "Hover", "IsDefault": false,
                             "Price": 120, "Color": "#FF8C1A"})");

// Only the message: the loaders' results differ in type.
std::string ErrorOf(Kind kind, const std::string& text, const std::string& fileName) {
    switch (kind) {
        case Kind::Upgrade: return ErrorText(ParseUpgradeAsset(text, fileName));
        case Kind::Level: return ErrorText(ParseLevelAsset(text, fileName));
        case Kind::MarketItem: return ErrorText(ParseMarketItemAsset(text, fileName));
    }
    // Reached only if kind holds none of the three enumerators, since each case above returns.
    return "?";
}

void WriteFile(const fs::path& path, const std::string& text) {
    // Binary mode writes the bytes as given, with no newline translation. The stream closes when
    // the function returns, so the text is on disk before a loader opens the file.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(AssetFileTest, ValidFilesGiveEveryField) {
    const AssetLoad<UpgradeBase> upgrade = ParseUpgradeAsset(validUpgrade.dump(), "u.json");
    ASSERT_TRUE(upgrade.ok()) << upgrade.error();
    EXPECT_EQ(upgrade.value()->UpgradeType, UpgradeTypes::Speed);
    EXPECT_EQ(upgrade.value()->StartValue, 10);
    // 1.5 here and 1.25 below have exact binary forms, so plain equality is enough for the floats.
    EXPECT_EQ(upgrade.value()->Multiplier, 1.5f);
    EXPECT_EQ(upgrade.value()->FirstLevelUpAmount, 100);
    EXPECT_EQ(upgrade.value()->CurrencyMultiplier, 1.25f);

    const AssetLoad<LevelBase> level = ParseLevelAsset(validLevel.dump(), "l.json");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level.value()->LevelNumber, 4);
    EXPECT_EQ(level.value()->Model, "Road");
    EXPECT_EQ(level.value()->ModelMeshCollider, "");
    EXPECT_EQ(level.value()->CubeSize, 2);
    EXPECT_EQ(level.value()->CubeColor, CubeColor::Pink);
    EXPECT_EQ(level.value()->LevelBaseColor, "Sand");
    EXPECT_EQ(level.value()->FieldOfView, 60);
    EXPECT_EQ(level.value()->feverValue, 7);
    EXPECT_TRUE(level.value()->IsChest);

    const AssetLoad<ScriptableExample> item = ParseMarketItemAsset(validItem.dump(), "m.json");
    ASSERT_TRUE(item.ok()) << item.error();
    EXPECT_EQ(item.value()->Name, "Jet Hover");
    EXPECT_EQ(item.value()->Image, "");
    EXPECT_EQ(item.value()->Id, 3);
    EXPECT_EQ(item.value()->Type, MarketItemType::Hover);
    EXPECT_FALSE(item.value()->IsDefault);
    EXPECT_EQ(item.value()->Price, 120);
    EXPECT_EQ(item.value()->Color, "#FF8C1A");
    // The key is the text "unlockKey" joined directly to Name and is not stored in the file; a
    // file that carries an "unlockKey" field is refused as having an unknown one.
    EXPECT_EQ(item.value()->UnlockKey(), "unlockKeyJet Hover");
}

// Each asset is written to text and parsed again, so a field that the writer omits, misspells or
// rounds shows up either as a parse error or as a changed value.
TEST(AssetFileTest, WrittenTextReadsBackTheSameAsset) {
    UpgradeBase upgrade;
    upgrade.UpgradeType = UpgradeTypes::WagonCount;
    upgrade.StartValue = -3;
    upgrade.Multiplier = 1.1f;
    // The largest 32-bit value must survive; the fault cases show that one more, 2147483648, is
    // refused.
    upgrade.FirstLevelUpAmount = 2147483647;
    upgrade.CurrencyMultiplier = 0.3f;
    const std::string text = UpgradeAssetText(upgrade);
    // Widened to double, 1.1f is about 1.10000002, so a writer that printed the double would fail
    // here. The comma in the searched text pins the end of the number: "1.10000002," does not
    // contain "1.1,".
    EXPECT_NE(text.find("\"Multiplier\": 1.1,"), std::string::npos) << text;  // the short spelling of the float
    EXPECT_LT(text.find("UpgradeType"), text.find("CurrencyMultiplier")) << "fields in their declared order";
    const AssetLoad<UpgradeBase> upgradeBack = ParseUpgradeAsset(text, "u.json");
    ASSERT_TRUE(upgradeBack.ok()) << upgradeBack.error();
    EXPECT_EQ(upgradeBack.value()->UpgradeType, upgrade.UpgradeType);
    EXPECT_EQ(upgradeBack.value()->StartValue, upgrade.StartValue);
    // Exact equality is intended: the short spelling must still read back as the very same float,
    // for 1.1f here and for 0.3f below.
    EXPECT_EQ(upgradeBack.value()->Multiplier, upgrade.Multiplier);
    EXPECT_EQ(upgradeBack.value()->FirstLevelUpAmount, upgrade.FirstLevelUpAmount);
    EXPECT_EQ(upgradeBack.value()->CurrencyMultiplier, upgrade.CurrencyMultiplier);

    // Only three fields are set; the others go through the writer at their defaults, so a default
    // level must also be text that the parser accepts.
    LevelBase level;
    level.Model = "Loop";
    level.CubeColor = CubeColor::Yellow;
    level.IsChest = true;
    const AssetLoad<LevelBase> levelBack = ParseLevelAsset(LevelAssetText(level), "l.json");
    ASSERT_TRUE(levelBack.ok()) << levelBack.error();
    EXPECT_EQ(levelBack.value()->Model, "Loop");
    EXPECT_EQ(levelBack.value()->ModelMeshCollider, "");
    EXPECT_EQ(levelBack.value()->CubeColor, CubeColor::Yellow);
    EXPECT_TRUE(levelBack.value()->IsChest);

    ScriptableExample item;
    // The name holds a two-byte UTF-8 letter and double quotes, so the writer has to keep the
    // bytes intact and escape the quotes for the text to parse back equal.
    item.Name = "Caf\xC3\xA9 \"Trail\"";
    item.Image = "cafe.png";
    item.Type = MarketItemType::Trail;
    item.IsDefault = true;
    const AssetLoad<ScriptableExample> itemBack = ParseMarketItemAsset(MarketItemAssetText(item), "m.json");
    ASSERT_TRUE(itemBack.ok()) << itemBack.error();
    EXPECT_EQ(itemBack.value()->Name, item.Name);
    EXPECT_EQ(itemBack.value()->Image, "cafe.png");
    EXPECT_EQ(itemBack.value()->Type, MarketItemType::Trail);
    EXPECT_TRUE(itemBack.value()->IsDefault);
}

// One fault at a time in an otherwise valid file: the message names the file and the field.
TEST(AssetFileTest, AFaultyFieldIsNamedWithTheFile) {
    // The numeric cases sit just past the limits: 2147483648 and -2147483649 are each one beyond a
    // 32-bit integer, and 1e39 is above the largest float, about 3.4e38. Enum names must match in
    // case, so "speed" is refused although "Speed" is valid. Extra fields are errors too, so the
    // typo "Multipler" is reported even though "Multiplier" is still there.
    const struct {
        Kind kind;
        // Changes the document in place; assigning to a key that is absent adds it, which is how
        // the unknown-field cases are made.
        std::function<void(json&)> spoil;
        const char* error;
    } cases[] = {
        {Kind::Upgrade, [](json& j) { j.erase("Multiplier"); }, R"(u.json: missing field "Multiplier")"},
        {Kind::Upgrade, [](json& j) { j["StartValue"] = "ten"; },
         R"(u.json: field "StartValue": expected a whole number, got "ten")"},
        {Kind::Upgrade, [](json& j) { j["StartValue"] = 12.5; },
         R"(u.json: field "StartValue": expected a whole number, got 12.5)"},
        {Kind::Upgrade, [](json& j) { j["FirstLevelUpAmount"] = 2147483648u; },
         R"(u.json: field "FirstLevelUpAmount": 2147483648 is out of the 32-bit range)"},
        {Kind::Upgrade, [](json& j) { j["FirstLevelUpAmount"] = -2147483649LL; },
         R"(u.json: field "FirstLevelUpAmount": -2147483649 is out of the 32-bit range)"},
        {Kind::Upgrade, [](json& j) { j["CurrencyMultiplier"] = 1e39; },
         R"(u.json: field "CurrencyMultiplier": 1e+39 is out of the 32-bit float range)"},
        {Kind::Upgrade, [](json& j) { j["Multiplier"] = nullptr; },
         R"(u.json: field "Multiplier": expected a number, got null)"},
        {Kind::Upgrade, [](json& j) { j["UpgradeType"] = "Wagons"; },
         R"(u.json: field "UpgradeType": unknown name "Wagons" (expected one of Roller, WagonCount, Speed))"},
        {Kind::Upgrade, [](json& j) { j["UpgradeType"] = "speed"; },
         R"(u.json: field "UpgradeType": unknown name "speed" (expected one of Roller, WagonCount, Speed))"},
        {Kind::Upgrade, [](json& j) { j["UpgradeType"] = 2; }, R"(u.json: field "UpgradeType": expected a name, got 2)"},
        {Kind::Upgrade, [](json& j) { j["key"] = "otherKey"; }, R"(u.json: unknown field "key")"},
        {Kind::Upgrade, [](json& j) { j["Multipler"] = 2; }, R"(u.json: unknown field "Multipler")"},
        {Kind::Level, [](json& j) { j.erase("feverValue"); }, R"(u.json: missing field "feverValue")"},
        {Kind::Level, [](json& j) { j["IsChest"] = "yes"; }, R"(u.json: field "IsChest": expected true or false, got "yes")"},
        {Kind::Level, [](json& j) { j["IsChest"] = 1; }, R"(u.json: field "IsChest": expected true or false, got 1)"},
        {Kind::Level, [](json& j) { j["Model"] = 5; }, R"(u.json: field "Model": expected a name or null, got 5)"},
        {Kind::Level, [](json& j) { j["CubeColor"] = "Orange"; },
         R"(u.json: field "CubeColor": unknown name "Orange" (expected one of Blue, Purple, Red, Yellow, Green, Pink))"},
        {Kind::MarketItem, [](json& j) { j["Name"] = nullptr; }, R"(u.json: field "Name": expected a string, got null)"},
        {Kind::MarketItem, [](json& j) { j["Type"] = "Hat"; },
         R"(u.json: field "Type": unknown name "Hat" (expected one of Skin, Hover, Trail))"},
        {Kind::MarketItem, [](json& j) { j["unlockKey"] = "x"; }, R"(u.json: unknown field "unlockKey")"},
        {Kind::MarketItem, [](json& j) { j["Id"] = json::array({1, 2}); },
         R"(u.json: field "Id": expected a whole number, got [1,2])"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so one case's fault does not leak into the next. The nested
        // choice must cover the same kinds as ErrorOf.
        json file = c.kind == Kind::Upgrade ? validUpgrade : c.kind == Kind::Level ? validLevel : validItem;
        c.spoil(file);
        // The whole message is compared, so a change of wording in the parser needs the same
        // change in the table.
        EXPECT_EQ(ErrorOf(c.kind, file.dump(), "u.json"), c.error) << file.dump();
    }
}

TEST(AssetFileTest, AFileThatIsNotAnObjectOfFieldsIsRefusedWithItsPosition) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{\n    \"UpgradeType\": \"Speed\",\n    \"StartValue\": 10\n", "u.json: not valid JSON: parse error at line 4, column 1"},
        {"{\"UpgradeType\": \"Speed\" \"StartValue\": 1}", "u.json: not valid JSON: parse error at line 1, column 36"},
        {"", "u.json: not valid JSON: parse error at line 1, column 1"},
        {"{\"StartValue\": 1e400}", "u.json: not valid JSON: number overflow parsing '1e400'"},
        {"{\"Name\": \"\xC3\x28\"}", "u.json: not valid JSON: parse error at line 1, column 12"},
        {"[1, 2]", "u.json: expected a JSON object of fields, got [1,2]"},
        {"{\"StartValue\": 1} x", "u.json: not valid JSON: parse error at line 1, column 19"},
        {std::string(100, '7'), "u.json: expected a JSON object of fields, got 7.777777777777778e+99"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(Kind::Upgrade, c.text, "u.json");
        // Only the start is compared, as the JSON library's own explanation may follow the
        // position. An error shorter than the expected text still fails, because substr then
        // returns all of it.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
    // A long value is shortened so the message stays short.
    const std::string longName = ErrorOf(Kind::MarketItem, R"({"Name": 1, "Id": ")" + std::string(500, 'x') + "\"}", "m");
    EXPECT_LT(longName.size(), 120u) << longName;
}

TEST(AssetFileTest, FilesAreNamedByTheirPath) {
    const coaster_test::TempFolder temp;
    const fs::path missing = temp.path() / "Missing.json";
    // The loaders take only a path and put it in full before the colon, where the parsers put the
    // name they were given.
    EXPECT_EQ(ErrorText(LoadUpgradeAsset(missing)), missing.string() + ": cannot read: No such file or directory");
    // A folder can exist at the path and still not be readable as a file, so it has its own
    // message instead of a JSON error about empty text.
    EXPECT_EQ(ErrorText(LoadLevelAsset(temp.path())), temp.path().string() + ": is a folder, not an asset file");

    const fs::path broken = temp.path() / "Broken Level.json";
    // The other level fields are absent as well, yet the message expected is the one about
    // LevelNumber. It also shows that true is not accepted as the number 1.
    WriteFile(broken, R"({"LevelNumber": true})");
    EXPECT_EQ(ErrorText(LoadLevelAsset(broken)),
              broken.string() + R"(: field "LevelNumber": expected a whole number, got true)");

    const fs::path good = temp.path() / "Item.json";
    // Written with an indent of 4, so this load also covers a document spread over several lines.
    WriteFile(good, validItem.dump(4));
    const AssetLoad<ScriptableExample> item = LoadMarketItemAsset(good);
    ASSERT_TRUE(item.ok()) << item.error();
    EXPECT_EQ(item.value()->Name, "Jet Hover");
}

// What the game ships: every file of every kind loads, and the upgrade set is complete.
TEST(AssetFolderTest, EveryShippedAssetLoads) {
    // The directory is asserted first because the iterator used below throws when it cannot open a
    // folder.
    const fs::path folder = AssetFolder();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;

    // Takes every entry without filtering by extension, so a stray file or subfolder among the
    // assets fails the test. The order of entries is unspecified, and nothing below depends on it.
    const auto filesIn = [&](const char* subfolder) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder / subfolder)) files.push_back(entry.path());
        return files;
    };
    std::size_t loaded = 0;
    for (const fs::path& file : filesIn(UpgradeAssetsSubfolder)) {
        EXPECT_EQ(ErrorText(LoadUpgradeAsset(file)), "");
        ++loaded;
    }
    for (const fs::path& file : filesIn(LevelAssetsSubfolder)) {
        EXPECT_EQ(ErrorText(LoadLevelAsset(file)), "");
        ++loaded;
    }
    std::set<std::string> names;
    for (const fs::path& file : filesIn(MarketItemAssetsSubfolder)) {
        const AssetLoad<ScriptableExample> item = LoadMarketItemAsset(file);
        // Asserted rather than expected, because the next lines read the item's value, which a
        // failed load does not have.
        ASSERT_TRUE(item.ok()) << item.error();
        // The name is the unlock key: two items of one name would unlock together.
        EXPECT_TRUE(names.insert(item.value()->Name).second) << "two market items named " << item.value()->Name;
        ++loaded;
    }
    // The loops above would pass on empty folders without checking anything; this total rules that
    // out for the three kinds together, though it does not count each kind separately.
    EXPECT_GE(loaded, 3u + 3u + 3u);

    const engine::Result<UpgradeSet> set = LoadUpgradeSet();
    ASSERT_TRUE(set.ok()) << set.error();
    // The size is asserted before the set is indexed. The positions are part of what is promised:
    // Roller at 0, WagonCount at 1 and Speed at 2, whatever order the folder lists its files in.
    ASSERT_EQ(set->size(), 3u);
    EXPECT_EQ((*set)[0]->UpgradeType, UpgradeTypes::Roller);
    EXPECT_EQ((*set)[1]->UpgradeType, UpgradeTypes::WagonCount);
    EXPECT_EQ((*set)[2]->UpgradeType, UpgradeTypes::Speed);
}

TEST(AssetFolderTest, AnUpgradeSetWithAMissingOrMisplacedFileIsRefused) {
    const coaster_test::TempFolder temp;
    fs::create_directories(temp.path() / "upgrades");
    const fs::path roller = temp.path() / "upgrades" / "Roller.json";
    const fs::path wagonCount = temp.path() / "upgrades" / "WagonCount.json";
    // The shared document says Speed, so a copy is changed to make Roller.json correct; the only
    // fault in the first load is then the absence of the other files.
    json upgrade = validUpgrade;
    upgrade["UpgradeType"] = "Roller";
    WriteFile(roller, upgrade.dump());

    const engine::Result<UpgradeSet> missing = LoadUpgradeSet(temp.path());
    ASSERT_FALSE(missing.ok());
    // Speed.json is missing as well, but WagonCount.json is the one named: the set reports the
    // first gap in its own order, not a list of them all.
    EXPECT_EQ(missing.error(), wagonCount.string() + ": cannot read: No such file or directory");

    // The content is a valid upgrade by itself, so parsing alone would accept it; only comparing
    // its type with the file it came from finds the mistake.
    WriteFile(wagonCount, upgrade.dump());  // a second Roller
    const engine::Result<UpgradeSet> misplaced = LoadUpgradeSet(temp.path());
    ASSERT_FALSE(misplaced.ok());
    // Speed.json is still absent at this point, so the mismatch in the second file must be
    // reported ahead of the missing third one.
    EXPECT_EQ(misplaced.error(), wagonCount.string() + R"(: field "UpgradeType": "Roller" in the file meant for WagonCount)");
}

}  // namespace
