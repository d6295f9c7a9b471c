#include "data/asset_file.h"

#include "data/asset_fields.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The file's whole text, or none with the message in `error`.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path.string() + ": is a folder, not an asset file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot read: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path.string() + ": cannot read: " + std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

// nlohmann's message without its "[json.exception.parse_error.101] " prefix; it keeps line and column.
std::string JsonMessage(const json::exception& e) {
    std::string text = e.what();
    if (text.starts_with('[')) {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

template <class T, class Read>
AssetLoad<T> Parse(std::string_view text, const std::string& fileName, Read read) {
    AssetLoad<T> result;
    json object;
    try {
        object = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        result.error = fileName + ": not valid JSON: " + JsonMessage(e);
        return result;
    }
    if (!object.is_object()) {
        result.error = fileName + ": expected a JSON object of fields, got " + AssetFields::Describe(object);
        return result;
    }
    AssetFields fields(object, fileName);
    auto asset = std::make_shared<T>();
    read(fields, *asset);
    fields.RejectOtherFields();
    if (fields.ok()) {
        result.asset = std::move(asset);
    } else {
        result.error = fields.error();
    }
    return result;
}

template <class T, class Read>
AssetLoad<T> Load(const std::filesystem::path& path, Read read) {
    AssetLoad<T> result;
    const std::optional<std::string> text = ReadText(path, result.error);
    if (!text) return result;
    return Parse<T>(*text, path.string(), read);
}

void ReadUpgrade(AssetFields& fields, UpgradeBase& upgrade) {
    upgrade.UpgradeType = fields.Enum<UpgradeTypes>("UpgradeType", UpgradeTypeNames);
    upgrade.StartValue = fields.Int("StartValue");
    upgrade.Multiplier = fields.Float("Multiplier");
    upgrade.FirstLevelUpAmount = fields.Int("FirstLevelUpAmount");
    upgrade.CurrencyMultiplier = fields.Float("CurrencyMultiplier");
}

void ReadLevel(AssetFields& fields, LevelBase& level) {
    level.LevelNumber = fields.Int("LevelNumber");
    level.Model = fields.Reference("Model");
    level.ModelMeshCollider = fields.Reference("ModelMeshCollider");
    level.CubeSize = fields.Int("CubeSize");
    level.CubeColor = fields.Enum<CubeColor>("CubeColor", CubeColorNames);
    level.LevelBaseColor = fields.Reference("LevelBaseColor");
    level.FieldOfView = fields.Int("FieldOfView");
    level.feverValue = fields.Int("feverValue");
    level.IsChest = fields.Bool("IsChest");
}

void ReadMarketItem(AssetFields& fields, ScriptableExample& item) {
    item.Name = fields.String("Name");
    item.Image = fields.Reference("Image");
    item.Id = fields.Int("Id");
    item.Type = fields.Enum<MarketItemType>("Type", MarketItemTypeNames);
    item.IsDefault = fields.Bool("IsDefault");
}

// The shortest decimal that reads back as the same float, so 1.1f is written 1.1, not 1.100000023841858.
double Tidy(float value) {
    char digits[32];
    const auto [end, failed] = std::to_chars(digits, digits + sizeof digits, value);
    double tidy = value;
    if (failed == std::errc()) std::from_chars(digits, end, tidy);
    return tidy;
}

ordered_json Reference(const std::string& name) { return name.empty() ? ordered_json() : ordered_json(name); }

std::string Text(const ordered_json& object) {
    return object.dump(4, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

AssetLoad<UpgradeBase> LoadUpgradeAsset(const std::filesystem::path& path) { return Load<UpgradeBase>(path, ReadUpgrade); }

AssetLoad<LevelBase> LoadLevelAsset(const std::filesystem::path& path) { return Load<LevelBase>(path, ReadLevel); }

AssetLoad<ScriptableExample> LoadMarketItemAsset(const std::filesystem::path& path) {
    return Load<ScriptableExample>(path, ReadMarketItem);
}

AssetLoad<UpgradeBase> ParseUpgradeAsset(std::string_view text, const std::string& fileName) {
    return Parse<UpgradeBase>(text, fileName, ReadUpgrade);
}

AssetLoad<LevelBase> ParseLevelAsset(std::string_view text, const std::string& fileName) {
    return Parse<LevelBase>(text, fileName, ReadLevel);
}

AssetLoad<ScriptableExample> ParseMarketItemAsset(std::string_view text, const std::string& fileName) {
    return Parse<ScriptableExample>(text, fileName, ReadMarketItem);
}

std::string UpgradeAssetText(const UpgradeBase& upgrade) {
    ordered_json object;
    object["UpgradeType"] = UpgradeTypeName(upgrade.UpgradeType);
    object["StartValue"] = upgrade.StartValue;
    object["Multiplier"] = Tidy(upgrade.Multiplier);
    object["FirstLevelUpAmount"] = upgrade.FirstLevelUpAmount;
    object["CurrencyMultiplier"] = Tidy(upgrade.CurrencyMultiplier);
    return Text(object);
}

std::string LevelAssetText(const LevelBase& level) {
    ordered_json object;
    object["LevelNumber"] = level.LevelNumber;
    object["Model"] = Reference(level.Model);
    object["ModelMeshCollider"] = Reference(level.ModelMeshCollider);
    object["CubeSize"] = level.CubeSize;
    object["CubeColor"] = CubeColorName(level.CubeColor);
    object["LevelBaseColor"] = Reference(level.LevelBaseColor);
    object["FieldOfView"] = level.FieldOfView;
    object["feverValue"] = level.feverValue;
    object["IsChest"] = level.IsChest;
    return Text(object);
}

std::string MarketItemAssetText(const ScriptableExample& item) {
    ordered_json object;
    object["Name"] = item.Name;
    object["Image"] = Reference(item.Image);
    object["Id"] = item.Id;
    object["Type"] = MarketItemTypeName(item.Type);
    object["IsDefault"] = item.IsDefault;
    return Text(object);
}
