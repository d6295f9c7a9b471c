// The game's class-wide player-data calls: key-value reads and writes on the currently bound store.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

// With nothing bound, a process-wide in-memory store answers, so game code can be tested without a file.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // True when the value is in the store now.
    static bool SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // The store the calls go to now: the bound one, else the in-memory default.
    static PrefsStore& CurrentStore();
    // Empties the in-memory default store (tests start clean).
    static void ResetDefaultStore();

    // Routes the calls to `store` while it lives, then back to the store bound before.
    class Binding {
    public:
        explicit Binding(PrefsStore& store);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        PrefsStore* previous;
    };
};

}  // namespace engine
