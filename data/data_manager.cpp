#include "data/data_manager.h"

#include "data/player_pref_keys.h"
#include "engine/platform/player_prefs.h"

using engine::PlayerPrefs;

bool DataManager::Vibration() { return PlayerPrefs::GetInt(PlayerPrefKeys::Vibration, 1) == 1; }

void DataManager::SetVibration(bool value) { PlayerPrefs::SetInt(PlayerPrefKeys::Vibration, value ? 1 : 0); }

std::string DataManager::Version() { return PlayerPrefs::GetString(PlayerPrefKeys::Version, ""); }

void DataManager::SetVersion(const std::string& value) { PlayerPrefs::SetString(PlayerPrefKeys::Version, value); }

int DataManager::Currency() { return PlayerPrefs::GetInt(PlayerPrefKeys::Currency, DefaultCurrencyAmount); }

void DataManager::SetCurrency(int value) {
    PlayerPrefs::SetInt(PlayerPrefKeys::Currency, value);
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
