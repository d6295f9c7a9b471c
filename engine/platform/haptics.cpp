// Haptics stand-in of this machine: it has no motor, so each played preset and plain vibration goes to the run's trace.
#include "engine/platform/haptics.h"

#include "engine/core/trace.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
        case HapticPreset::None: return "None";
    }
    return "Unknown";
}

void Haptics::PlayPreset(HapticPreset preset, bool, bool, const Component*, int) {
    Trace::Emit("haptic", {{"haptic", HapticPresetName(preset)}});
}

void Haptics::Vibrate() { Trace::Emit("vibrate", {}); }

}  // namespace engine
