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

// `use` runs one read or write and returns SQLite's code of its failure (0 when it succeeded). A file found
// damaged on the way is replaced by a fresh one and the use runs once more there, so nothing written after
// the damage is lost; any other failure is logged once per kind.
template <class Use>
int PrefsStore::Run(std::string_view verb, std::string_view key, Use use) const {
    int code = use();
    if (code != 0 && database.RecoverFromDamage(code)) code = use();
    if (code != 0) {
        changes = ++lastChange;  // a failed read gave the default, not the stored value
        database.ReportFailure(Action(verb, key), code);  // the message is made only for a failure
    }
    return code;
}

PrefsStore::Version PrefsStore::version() const { return {changes, database.replacedFiles()}; }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    Run("read", key, [&] {
        Query query = database.Prepare("SELECT int_value FROM prefs WHERE key = ?1");
        query.BindText(1, key);
        if (query.Next()) {
            // A string under this key, or a number out of range written by some other tool, reads as the default.
            if (!query.IsInteger(0)) return 0;
            const std::int64_t value = query.Int(0);
            const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
            if (fits) result = static_cast<int>(value);
            return 0;
        }
        return query.error();
    });
    return result;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    changes = ++lastChange;
    return Run("write", key, [&] {
        Query query = database.Prepare(
            "INSERT INTO prefs (key, int_value, string_value) VALUES (?1, ?2, NULL) "
            "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, string_value = NULL");
        query.BindText(1, key).BindInt(2, value).Run();
        return query.error();
    }) == 0;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    Run("read", key, [&] {
        Query query = database.Prepare("SELECT string_value FROM prefs WHERE key = ?1");
        query.BindText(1, key);
        if (query.Next()) {
            if (!query.IsNull(0)) result = query.Text(0);
            return 0;
        }
        return query.error();
    });
    return result;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    changes = ++lastChange;
    Run("write", key, [&] {
        Query query = database.Prepare(
            "INSERT INTO prefs (key, int_value, string_value) VALUES (?1, NULL, ?2) "
            "ON CONFLICT (key) DO UPDATE SET int_value = NULL, string_value = excluded.string_value");
        query.BindText(1, key).BindText(2, value).Run();
        return query.error();
    });
}

bool PrefsStore::HasKey(std::string_view key) const {
    bool found = false;
    Run("read", key, [&] {
        Query query = database.Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        query.BindText(1, key);
        found = query.Next();
        return query.error();
    });
    return found;
}

void PrefsStore::DeleteKey(std::string_view key) {
    Trace::Emit("prefs", {{"key", key}, {"value", nullptr}});
    changes = ++lastChange;
    Run("delete", key, [&] {
        Query query = database.Prepare("DELETE FROM prefs WHERE key = ?1");
        query.BindText(1, key).Run();
        return query.error();
    });
}

}  // namespace engine
