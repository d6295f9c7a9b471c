// The player's persisted values, read from the store at every use (the currency from memory while the store is
// unchanged) and written at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/platform/prefs_store.h"

#include <string>

// A component type by name only: everything is class-wide, an instance does nothing.
class DataManager : public engine::Component {
public:
    static inline int DefaultCurrencyAmount = 10;
    // Raised after every write of Currency; class-wide, so it outlives scene reloads (dead subscribers are skipped).
    static inline engine::Event<> OnCurrencyUpdate;
    static inline int DefaultUnlockCost = 100;
    static inline float UnlockCostFactor = 1.75f;
    // Raised after every write of CurrentLevel.
    static inline engine::Event<> OnLevelUpdate;

    static bool Vibration();
    static void SetVibration(bool value);
    static std::string Version();
    static void SetVersion(const std::string& value);
    static int Currency();
    static void SetCurrency(int value);
    static int UnlockCost();
    static void SetUnlockCost(int value);
    // 0 is the first level.
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static int PlayerPlayCount();
    static void SetPlayerPlayCount(int value);

private:
    // Every coin's arrival reads the currency several times (each label and button that shows it): the value
    // last read or written, kept while the store it came from is bound and unchanged.
    struct KeptCurrency {
        const engine::PrefsStore* store = nullptr;
        engine::PrefsStore::Version version;
        int defaultValue = 0;  // what a missing key read as
        int value = 0;
    };
    static KeptCurrency keptCurrency;
};
