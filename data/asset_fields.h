// Reads the fields of one asset file, keeping one message that names the file and the field of the first fault.
#pragma once

#include "data/enum_names.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// Each read returns the field's value, or a zero value once a fault is known (later reads then do nothing),
// so a reader can read every field in a row and look at error() at the end.
class AssetFields {
public:
    AssetFields(const nlohmann::json& object, std::string fileName);

    int Int(std::string_view field);  // a whole number within 32 bits
    float Float(std::string_view field);  // a number within the float range
    bool Bool(std::string_view field);
    std::string String(std::string_view field);
    // The name of scene content, or null for none (read as the empty name).
    std::string Reference(std::string_view field);
    // One of the enumerator names, spelled exactly.
    template <class E, std::size_t N>
    E Enum(std::string_view field, const std::array<std::string_view, N>& names) {
        const nlohmann::json* value = Field(field);
        if (!value) return E{};
        if (!value->is_string()) {
            Fail(field, "expected a name, got " + Describe(*value));
            return E{};
        }
        if (const std::optional<E> parsed = EnumFromName<E>(value->get_ref<const std::string&>(), names)) return *parsed;
        std::string known;
        for (const std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
        Fail(field, "unknown name " + Describe(*value) + " (expected one of " + known + ")");
        return E{};
    }

    // Reports a field that no read asked for (a misspelt name would otherwise be silently dropped).
    void RejectOtherFields();

    bool ok() const { return message.empty(); }
    const std::string& error() const { return message; }

    // A value as the file spells it, shortened to stay on one line.
    static std::string Describe(const nlohmann::json& value);

private:
    // The field's value, or null (and the fault noted) when it is missing or a fault is already known.
    const nlohmann::json* Field(std::string_view field);
    void Fail(std::string_view field, const std::string& what);

    const nlohmann::json& object;
    std::string fileName;
    std::set<std::string, std::less<>> asked;
    std::string message;
};
