/*
 * Passes each value straight to the player's preferences under its own key, with a default for a
 * missing one. Only the currency is also kept in memory, and Currency and SetCurrency share that
 * copy. Writes of the currency and the level notify subscribers after the store call, so a handler
 * that reads back sees the store's state.
 */
#include "data/data_manager.h"

#include "data/player_pref_keys.h"
#include "engine/platform/player_prefs.h"

using engine::PlayerPrefs;

DataManager::KeptCurrency DataManager::keptCurrency;

bool DataManager::Vibration() { return PlayerPrefs::GetInt(PlayerPrefKeys::Vibration, 1) == 1; }

void DataManager::SetVibration(bool value) { PlayerPrefs::SetInt(PlayerPrefKeys::Vibration, value ? 1 : 0); }

std::string DataManager::Version() { return PlayerPrefs::GetString(PlayerPrefKeys::Version, ""); }

void DataManager::SetVersion(const std::string& value) { PlayerPrefs::SetString(PlayerPrefKeys::Version, value); }

int DataManager::Currency() {
    const engine::PrefsStore& store = PlayerPrefs::CurrentStore();
    const engine::PrefsStore::Version version = store.version();
    // All three must match: another store, any change to this one or a new default makes the kept
    // number stale.
    if (keptCurrency.store == &store && keptCurrency.version == version &&
        keptCurrency.defaultValue == DefaultCurrencyAmount) {
        return keptCurrency.value;
    }
    const int value = store.GetInt(PlayerPrefKeys::Currency, DefaultCurrencyAmount);
    // Under the version from before the read: a failed read moves the store's on, so it is not kept.
    keptCurrency = {&store, version, DefaultCurrencyAmount, value};
    return value;
}

void DataManager::SetCurrency(int value) {
    engine::PrefsStore& store = PlayerPrefs::CurrentStore();
    // Dropped before the write, so if SetInt returns false the next Currency call asks the store
    // rather than trusting the old number. The event below is raised in either case.
    keptCurrency.store = nullptr;
    if (store.SetInt(PlayerPrefKeys::Currency, value)) {
        keptCurrency = {&store, store.version(), DefaultCurrencyAmount, value};
    }
    if (OnCurrencyUpdate.HasSubscribers()) OnCurrencyUpdate.Raise();
}

int DataManager::UnlockCost() { return PlayerPrefs::GetInt(PlayerPrefKeys::UnlockCost, DefaultUnlockCost); }

void DataManager::SetUnlockCost(int value) { PlayerPrefs::SetInt(PlayerPrefKeys::UnlockCost, value); }

int DataManager::CurrentLevel() { return PlayerPrefs::GetInt(PlayerPrefKeys::PlayerLevel, 0); }

void DataManager::SetCurrentLevel(int value) {
    PlayerPrefs::SetInt(PlayerPrefKeys::PlayerLevel, value);
    if (OnLevelUpdate.HasSubscribers()) OnLevelUpdate.Raise();
}

int DataManager::PlayerPlayCount() { return PlayerPrefs::GetInt(PlayerPrefKeys::PlayerPlayCount, 0); }

void DataManager::SetPlayerPlayCount(int value) { PlayerPrefs::SetInt(PlayerPrefKeys::PlayerPlayCount, value); }
