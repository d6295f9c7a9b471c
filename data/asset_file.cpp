/*
 * Converts three kinds of asset between JSON text and objects. Loading reads the file's text,
 * parses it and runs the asset's field list with a FieldReader, which gets checked values from
 * AssetFields; writing runs the same list with a FieldWriter and dumps the result. Because one
 * list serves both directions, a field added there is read and written under the same name.
 * Reading failures come back as a Failure whose message starts with the path or the given file
 * name.
 */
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

// The file's whole text.
engine::Result<std::string> ReadText(const std::filesystem::path& path) {
    // The error_code overload does not throw. If the check itself fails, the path counts as no
    // folder and the open below reports the trouble. Folders are refused first because some
    // platforms open one as a stream and fail only on reading.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return engine::Failure{path.string() + ": is a folder, not an asset file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Failure{path.string() + ": cannot read: " + std::strerror(errno)};
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return engine::Failure{path.string() + ": cannot read: " + std::strerror(errno)};
    return text;
}

// nlohmann's message without its "[json.exception.parse_error.101] " prefix; it keeps line and column.
std::string JsonMessage(const json::exception& e) {
    std::string text = e.what();
    if (text.starts_with('[')) {
        const std::size_t end = text.find("] ");
        // Without a closing "] " the message is kept whole.
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Each asset's fields, listed once in file order for both directions: `fields` is a FieldReader (file to
// asset) or a FieldWriter (asset to file), and `Asset` is the asset, const when it is written.
template <class Fields, class Asset>
void UpgradeFields(Fields& fields, Asset& upgrade) {
    // AssetFields treats an absent field as a fault, so each name listed here is required: adding
    // one makes existing files fail to load until they contain it. The order sets the order in the
    // written file and which fault is found first.
    fields.Enum("UpgradeType", upgrade.UpgradeType, UpgradeTypeNames);
    fields.Int("StartValue", upgrade.StartValue);
    fields.Float("Multiplier", upgrade.Multiplier);
    fields.Int("FirstLevelUpAmount", upgrade.FirstLevelUpAmount);
    fields.Float("CurrencyMultiplier", upgrade.CurrencyMultiplier);
}

template <class Fields, class Asset>
void LevelFields(Fields& fields, Asset& level) {
    fields.Int("LevelNumber", level.LevelNumber);
    // Reference rather than String, so the file may hold null here; a String field refuses null.
    fields.Reference("Model", level.Model);
    fields.Reference("ModelMeshCollider", level.ModelMeshCollider);
    fields.Int("CubeSize", level.CubeSize);
    fields.Enum("CubeColor", level.CubeColor, CubeColorNames);
    fields.Reference("LevelBaseColor", level.LevelBaseColor);
    fields.Int("FieldOfView", level.FieldOfView);
    fields.Int("feverValue", level.feverValue);
    fields.Bool("IsChest", level.IsChest);
}

template <class Fields, class Asset>
void MarketItemFields(Fields& fields, Asset& item) {
    fields.String("Name", item.Name);
    fields.Reference("Image", item.Image);
    fields.Int("Id", item.Id);
    fields.Enum("Type", item.Type, MarketItemTypeNames);
    fields.Bool("IsDefault", item.IsDefault);
    fields.Int("Price", item.Price);
    fields.String("Color", item.Color);
}

// File to asset: each field checked as AssetFields reads it.
class FieldReader {
public:
    explicit FieldReader(AssetFields& file) : file(file) {}

    // After a fault this stores a zero value over the asset's default, which does no harm because
    // Parse then drops the asset.
    void Int(std::string_view name, int& value) { value = file.Int(name); }
    void Float(std::string_view name, float& value) { value = file.Float(name); }
    void Bool(std::string_view name, bool& value) { value = file.Bool(name); }
    void String(std::string_view name, std::string& value) { value = file.String(name); }
    void Reference(std::string_view name, std::string& value) { value = file.Reference(name); }
    template <class E, std::size_t N>
    void Enum(std::string_view name, E& value, const std::array<std::string_view, N>& names) {
        value = file.Enum<E>(name, names);
    }

private:
    // Not owned; the AssetFields has to outlive the reader, as it does in Parse.
    AssetFields& file;
};

// Asset to file: numbers as they read back, no scene content as null, enumerations by name.
class FieldWriter {
public:
    void Int(std::string_view name, int value) { Put(name, value); }
    void Float(std::string_view name, float value) { Put(name, Tidy(value)); }
    void Bool(std::string_view name, bool value) { Put(name, value); }
    void String(std::string_view name, const std::string& value) { Put(name, value); }
    void Reference(std::string_view name, const std::string& value) {
        // A default-constructed ordered_json is null, which AssetFields::Reference reads back as
        // the empty name. String writes "" instead.
        Put(name, value.empty() ? ordered_json() : ordered_json(value));
    }
    template <class E, std::size_t N>
    void Enum(std::string_view name, E value, const std::array<std::string_view, N>& names) {
        Put(name, EnumName(value, names));
    }

    // Indented by four spaces and ended with a newline; invalid UTF-8 is replaced instead of
    // making the dump throw.
    std::string Text() const { return object.dump(4, ' ', false, ordered_json::error_handler_t::replace) + "\n"; }

private:
    void Put(std::string_view name, ordered_json value) { object[std::string(name)] = std::move(value); }

    // The shortest decimal that reads back as the same float, so 1.1f is written 1.1, not 1.100000023841858.
    static double Tidy(float value) {
        char digits[32];
        const auto [end, failed] = std::to_chars(digits, digits + sizeof digits, value);
        // Widening 1.1f directly gives 1.100000023841858. Going through the text "1.1" gives the
        // double nearest to 1.1, which the dump prints as 1.1. The widened value remains as the
        // fallback if to_chars fails.
        double tidy = value;
        if (failed == std::errc()) std::from_chars(digits, end, tidy);
        return tidy;
    }

    // ordered_json keeps the order of insertion, where plain json would sort by name. Starting as
    // an object makes an empty list write {} and not null.
    ordered_json object = ordered_json::object();
};

// T appears only in the return type, so callers name it; `list` is one of the field lists above,
// already instantiated for FieldReader and T.
template <class T, class List>
engine::Result<std::shared_ptr<T>> Parse(std::string_view text, const std::string& fileName, List list) {
    json object;
    try {
        object = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return engine::Failure{fileName + ": not valid JSON: " + JsonMessage(e)};
    }
    // Valid JSON can still be an array or a bare value: [1, 2] ends here with "got [1,2]".
    if (!object.is_object()) {
        return engine::Failure{fileName + ": expected a JSON object of fields, got " + AssetFields::Describe(object)};
    }
    // Keeps a reference to the local `object`, which therefore has to stay in place until the
    // reads are done.
    AssetFields fields(object, fileName);
    FieldReader reader(fields);
    auto asset = std::make_shared<T>();
    list(reader, *asset);
    // Runs after the list, when the asset's names have been asked for; earlier it would report
    // valid fields as unknown.
    fields.RejectOtherFields();
    // The one check for the whole list: the caller gets a fully read asset or the first fault, not
    // a partly filled asset.
    if (!fields.ok()) return engine::Failure{fields.error()};
    return asset;
}

template <class T, class List>
engine::Result<std::shared_ptr<T>> Load(const std::filesystem::path& path, List list) {
    const engine::Result<std::string> text = ReadText(path);
    // The error is wrapped again because the two Result types differ.
    if (!text) return engine::Failure{text.error()};
    return Parse<T>(*text, path.string(), list);
}

// The asset is const, so the list must be instantiated with a const type, as the callers below do.
template <class T, class List>
std::string Write(const T& asset, List list) {
    FieldWriter writer;
    list(writer, asset);
    return writer.Text();
}

}  // namespace

AssetLoad<UpgradeBase> LoadUpgradeAsset(const std::filesystem::path& path) {
    return Load<UpgradeBase>(path, UpgradeFields<FieldReader, UpgradeBase>);
}

AssetLoad<LevelBase> LoadLevelAsset(const std::filesystem::path& path) {
    return Load<LevelBase>(path, LevelFields<FieldReader, LevelBase>);
}

AssetLoad<ScriptableExample> LoadMarketItemAsset(const std::filesystem::path& path) {
    return Load<ScriptableExample>(path, MarketItemFields<FieldReader, ScriptableExample>);
}

// Applies the same checks as LoadUpgradeAsset to text already in memory; `fileName` only labels
// the messages and no file is opened.
AssetLoad<UpgradeBase> ParseUpgradeAsset(std::string_view text, const std::string& fileName) {
    return Parse<UpgradeBase>(text, fileName, UpgradeFields<FieldReader, UpgradeBase>);
}

AssetLoad<LevelBase> ParseLevelAsset(std::string_view text, const std::string& fileName) {
    return Parse<LevelBase>(text, fileName, LevelFields<FieldReader, LevelBase>);
}

AssetLoad<ScriptableExample> ParseMarketItemAsset(std::string_view text, const std::string& fileName) {
    return Parse<ScriptableExample>(text, fileName, MarketItemFields<FieldReader, ScriptableExample>);
}

// Returns the text without writing a file; saving it is up to the caller.
std::string UpgradeAssetText(const UpgradeBase& upgrade) {
    return Write(upgrade, UpgradeFields<FieldWriter, const UpgradeBase>);
}

std::string LevelAssetText(const LevelBase& level) { return Write(level, LevelFields<FieldWriter, const LevelBase>); }

std::string MarketItemAssetText(const ScriptableExample& item) {
    return Write(item, MarketItemFields<FieldWriter, const ScriptableExample>);
}
