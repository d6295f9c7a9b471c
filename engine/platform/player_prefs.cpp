// The game's class-wide player-data calls: key-value reads and writes on the currently bound store.
#include "engine/platform/player_prefs.h"

#include "engine/platform/database.h"
#include "engine/platform/prefs_store.h"

#include <memory>

namespace engine {

namespace {

struct MemoryStore {
    Database database{":memory:"};
    PrefsStore store{database};
};

// Class-wide like the game code that calls it: the bound store and the lazily made default.
PrefsStore* boundStore = nullptr;
std::unique_ptr<MemoryStore> defaultStore;

}  // namespace

PrefsStore& PlayerPrefs::CurrentStore() {
    if (boundStore) return *boundStore;
    if (!defaultStore) defaultStore = std::make_unique<MemoryStore>();
    return defaultStore->store;
}

void PlayerPrefs::ResetDefaultStore() { defaultStore.reset(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return CurrentStore().GetInt(key, defaultValue); }
bool PlayerPrefs::SetInt(std::string_view key, int value) { return CurrentStore().SetInt(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return CurrentStore().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { CurrentStore().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return CurrentStore().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { CurrentStore().DeleteKey(key); }

PlayerPrefs::Binding::Binding(PrefsStore& store) : previous(boundStore) { boundStore = &store; }
PlayerPrefs::Binding::~Binding() { boundStore = previous; }

}  // namespace engine
