// The player's key-value data (one int or one string per key) over a database; every write commits at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Database;

// A key holds one value of one type: reading it as the other type gives the default. Reading never writes.
// A storage failure is logged (once per kind) and the game goes on with the default or without the write; a
// file found damaged is replaced by a fresh one (see Database::RecoverFromDamage) and the call made there.
class PrefsStore {
public:
    // Tells whether what was read or written through a store can have changed since: a value read under one
    // version is still the one in the file while the store's version stays the same (unless another program
    // writes the file). Versions of different stores never compare equal.
    struct Version {
        std::uint64_t changes = 0;
        std::uint64_t replacedFiles = 0;
        bool operator==(const Version&) const = default;
    };

    explicit PrefsStore(Database& database) : database(database), changes(++lastChange) {}

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // True when the value is in the file now.
    bool SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Moves on with every write and delete, and with every read or write that failed.
    Version version() const;

private:
    // SQLite's code of the use's failure, 0 when it succeeded.
    template <class Use>
    int Run(std::string_view verb, std::string_view key, Use use) const;

    Database& database;
    mutable std::uint64_t changes;
    // Drawn from by every store, so no two stores share a version.
    static inline std::uint64_t lastChange = 0;
};

}  // namespace engine
