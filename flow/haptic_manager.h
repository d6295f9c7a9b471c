// Named haptic presets for the scene's wiring, played only while the player's Vibration setting is on.
#pragma once

#include "engine/core/object.h"
#include "engine/platform/haptics.h"
#include "toolkit/scene_singleton.h"

class HapticManager : public SceneSingleton<HapticManager, DuplicateRemoval::SceneObject> {
public:
    // The haptics library's presets, passed to it unchanged (same names and numbers).
    using HapticType = engine::HapticPreset;

    // Plays the preset now, if vibration is on.
    void GenerateHaptic(HapticType type);
    // Plays the preset if vibration is on and the game clock has reached the previous played call's time
    // plus that call's interval.
    void GenerateHapticWithInterval(HapticType type, float interval);

private:
    void Play(HapticType type);
    // Android grants the vibration permission only to apps that call the plain vibration somewhere.
    void NecessaryAndroidCall();

    float nextTimeToHaptic = 0;
};
