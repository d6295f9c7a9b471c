// The player's key-value data (one int or one string per key) over a database; every write commits at once.
#include "engine/platform/prefs_store.h"

#include "engine/core/trace.h"
#include "engine/platform/database.h"

#include <limits>

namespace engine {

namespace {

std::string Action(std::string_view verb, std::string_view key) {
    return std::string(verb) + " key '" + std::string(key) + "'";
}

}  // namespace

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    Query query = database.Prepare("SELECT int_value FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    if (query.Next()) {
        // A string under this key, or a number out of range written by some other tool, reads as the default.
        if (!query.IsInteger(0)) return defaultValue;
        const std::int64_t value = query.Int(0);
        const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : defaultValue;
    }
    database.ReportFailure(Action("read", key), query.error());
    return defaultValue;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    Query query = database.Prepare(
        "INSERT INTO prefs (key, int_value, string_value) VALUES (?1, ?2, NULL) "
        "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, string_value = NULL");
    if (!query.BindText(1, key).BindInt(2, value).Run()) database.ReportFailure(Action("write", key), query.error());
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Query query = database.Prepare("SELECT string_value FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    if (query.Next()) return query.IsNull(0) ? std::string(defaultValue) : query.Text(0);
    database.ReportFailure(Action("read", key), query.error());
    return std::string(defaultValue);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    Query query = database.Prepare(
        "INSERT INTO prefs (key, int_value, string_value) VALUES (?1, NULL, ?2) "
        "ON CONFLICT (key) DO UPDATE SET int_value = NULL, string_value = excluded.string_value");
    if (!query.BindText(1, key).BindText(2, value).Run()) database.ReportFailure(Action("write", key), query.error());
}

bool PrefsStore::HasKey(std::string_view key) const {
    Query query = database.Prepare("SELECT 1 FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    if (query.Next()) return true;
    database.ReportFailure(Action("read", key), query.error());
    return false;
}

void PrefsStore::DeleteKey(std::string_view key) {
    Trace::Emit("prefs", {{"key", key}, {"value", nullptr}});
    Query query = database.Prepare("DELETE FROM prefs WHERE key = ?1");
    if (!query.BindText(1, key).Run()) database.ReportFailure(Action("delete", key), query.error());
}

}  // namespace engine
