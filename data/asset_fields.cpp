/*
 * Turns the fields of one JSON object into typed values and keeps the first fault as a message.
 * The typed reads go through Field, which notes the name as asked for and looks it up; a value of
 * the wrong kind or range goes to Fail. A non-empty message is the fault state itself, and it
 * makes later lookups return null. RejectOtherFields compares the object with the names noted so
 * far, so it has to run after the reads. The object is held by reference and must outlive the
 * reader.
 */
#include "data/asset_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Dumping the name as JSON adds the quotes and escapes control characters; the replace handler
// keeps invalid UTF-8 from throwing while a fault is being reported.
std::string Quoted(std::string_view name) {
    return nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

AssetFields::AssetFields(const nlohmann::json& object, std::string fileName)
    : object(object), fileName(std::move(fileName)) {}

std::string AssetFields::Describe(const nlohmann::json& value) {
    constexpr std::size_t longest = 40;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The limit counts bytes, quotes included: a 50-letter string dumps to 52 bytes and comes out
    // as 40 plus the dots.
    if (text.size() > longest) text = text.substr(0, longest) + "...";
    return text;
}

const nlohmann::json* AssetFields::Field(std::string_view field) {
    asked.emplace(field);
    if (!ok()) return nullptr;
    const auto found = object.find(std::string(field));
    if (found == object.end()) {
        message = fileName + ": missing field " + Quoted(field);
        return nullptr;
    }
    // Points into the caller's object, so it is valid only while that object stays unchanged.
    return &*found;
}

void AssetFields::Fail(std::string_view field, const std::string& what) {
    if (ok()) message = fileName + ": field " + Quoted(field) + ": " + what;
}

int AssetFields::Int(std::string_view field) {
    const nlohmann::json* value = Field(field);
    if (!value) return 0;
    // The JSON type decides, not the value: 5 passes, 5.0 is stored as a float and is refused.
    if (!value->is_number_integer()) {
        Fail(field, "expected a whole number, got " + Describe(*value));
        return 0;
    }
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // Large unsigned values are compared as unsigned, because 18446744073709551615 read as int64
    // would become -1 and seem to fit.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                          : value->get<std::int64_t>() >= lowest && value->get<std::int64_t>() <= highest;
    if (!fits) {
        Fail(field, Describe(*value) + " is out of the 32-bit range");
        return 0;
    }
    return static_cast<int>(value->get<std::int64_t>());
}

float AssetFields::Float(std::string_view field) {
    const nlohmann::json* value = Field(field);
    if (!value) return 0;
    // Whole numbers pass here too, so 3 reads as 3.0f.
    if (!value->is_number()) {
        Fail(field, "expected a number, got " + Describe(*value));
        return 0;
    }
    const double number = value->get<double>();
    // Converting a double beyond the float range is undefined behaviour, so such a value is refused.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        Fail(field, Describe(*value) + " is out of the 32-bit float range");
        return 0;
    }
    return static_cast<float>(number);
}

bool AssetFields::Bool(std::string_view field) {
    const nlohmann::json* value = Field(field);
    if (!value) return false;
    if (!value->is_boolean()) {
        Fail(field, "expected true or false, got " + Describe(*value));
        return false;
    }
    return value->get<bool>();
}

std::string AssetFields::String(std::string_view field) {
    const nlohmann::json* value = Field(field);
    if (!value) return {};
    if (!value->is_string()) {
        Fail(field, "expected a string, got " + Describe(*value));
        return {};
    }
    return value->get<std::string>();
}

std::string AssetFields::Reference(std::string_view field) {
    const nlohmann::json* value = Field(field);
    // Null and a fault both give the empty name; only ok() tells them apart. A missing field is
    // still a fault, so "none" has to be written out as null.
    if (!value || value->is_null()) return {};
    if (!value->is_string()) {
        Fail(field, "expected a name or null, got " + Describe(*value));
        return {};
    }
    return value->get<std::string>();
}

void AssetFields::RejectOtherFields() {
    if (!ok()) return;
    for (const auto& [name, value] : object.items()) {
        // Names match by exact case: with "Price" read, a stray "price" is reported.
        if (!asked.contains(name)) {
            message = fileName + ": unknown field " + Quoted(name);
            return;
        }
    }
}
