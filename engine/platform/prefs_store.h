// The player's key-value data (one int or one string per key) over a database; every write commits at once.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Database;

// A key holds one value of one type: reading it as the other type gives the default. Reading never writes.
// A storage failure is logged (once per kind) and the game goes on with the default or without the write; a
// file found damaged is replaced by a fresh one (see Database::RecoverFromDamage) and the call made there.
class PrefsStore {
public:
    explicit PrefsStore(Database& database) : database(database) {}

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

private:
    template <class Use>
    void Run(std::string_view verb, std::string_view key, Use use) const;

    Database& database;
};

}  // namespace engine
