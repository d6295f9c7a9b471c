/*
 * Keys each unlock flag by the item's name, so renaming "Red" abandons the flag stored under
 * "unlockKeyRed".
 */
#include "data/scriptable_example.h"

#include "engine/platform/player_prefs.h"

bool ScriptableExample::IsUnlock() const {
    if (IsDefault) return true;
    return engine::PlayerPrefs::GetInt(UnlockKey(), 0) == 1;
}

void ScriptableExample::SetIsUnlock(bool value) { engine::PlayerPrefs::SetInt(UnlockKey(), value ? 1 : 0); }

std::string ScriptableExample::UnlockKey() const { return unlockKey + Name; }
