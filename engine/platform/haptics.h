// Haptics stand-in of this machine: it has no motor, so each played preset and plain vibration goes to the run's trace.
#pragma once

#include <cstdint>

namespace engine {

class Component;

// The haptics library's named presets; the numbers are the library's own.
enum class HapticPreset : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// "LightImpact" and so on; "Unknown" for a number the library does not have.
const char* HapticPresetName(HapticPreset preset);

class Haptics {
public:
    // Plays a preset as {"type":"haptic","haptic":"<PresetName>"}. The options are those of the phone
    // library (fall back to the plain vibration where presets are unsupported, rumble a game controller,
    // a component that supports the playback, which controller); presets are always supported here.
    static void PlayPreset(HapticPreset preset, bool fallbackToVibration, bool gamepadRumble,
                           const Component* supportComponent, int controllerId);
    // The platform's plain vibration, as {"type":"vibrate"}.
    static void Vibrate();
};

}  // namespace engine
