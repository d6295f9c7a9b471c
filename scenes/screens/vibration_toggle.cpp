#include "scenes/screens/vibration_toggle.h"

#include "data/data_manager.h"

namespace scenes {

void VibrationToggle::Start() { Refresh(); }

void VibrationToggle::Toggle() {
    DataManager::SetVibration(!DataManager::Vibration());
    Refresh();
}

void VibrationToggle::Refresh() {
    const bool on = DataManager::Vibration();
    if (missing.Check(*this, Label, "VibrationToggle has no Label")) Label->text = on ? "VIBRATION ON" : "VIBRATION OFF";
    if (missing.Check(*this, Background, "VibrationToggle has no Background")) Background->color = on ? onColor : offColor;
}

}  // namespace scenes
