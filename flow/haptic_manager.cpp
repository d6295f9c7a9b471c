/*
 * Both requests read the Vibration setting at every call and end in Play; only the interval
 * variant keeps state.
 */
#include "flow/haptic_manager.h"

#include "data/data_manager.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"

void HapticManager::GenerateHaptic(HapticType type) {
    if (!DataManager::Vibration()) return;
    Play(type);
}

void HapticManager::GenerateHapticWithInterval(HapticType type, float interval) {
    if (!DataManager::Vibration()) return;
    const float now = time().time;
    if (now < nextTimeToHaptic) return;
    // After a pulse at 10.0 with interval 0.5, a call at 10.4 is dropped and leaves the limit at
    // 10.5.
    nextTimeToHaptic = now + interval;
    Play(type);
}

void HapticManager::Play(HapticType type) {
    // No fallback to the plain vibration, no controller rumble, no supporting component, any controller.
    engine::Haptics::PlayPreset(type, false, false, nullptr, -1);
}

void HapticManager::NecessaryAndroidCall() { engine::Haptics::Vibrate(); }
