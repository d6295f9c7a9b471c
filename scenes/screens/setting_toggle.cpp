#include "scenes/screens/setting_toggle.h"

#include "data/data_manager.h"
#include "scenes/shared/sound_settings.h"

namespace scenes {

namespace {

const char* Caption(SettingToggle::Setting setting, bool on) {
    switch (setting) {
        case SettingToggle::Setting::Vibration: return on ? "VIBRATION ON" : "VIBRATION OFF";
        case SettingToggle::Setting::Sound: return on ? "SOUND ON" : "SOUND OFF";
        case SettingToggle::Setting::Music: return on ? "MUSIC ON" : "MUSIC OFF";
    }
    return "";
}

}  // namespace

void SettingToggle::Start() { Refresh(); }

bool SettingToggle::IsOn() const {
    switch (setting) {
        case Setting::Vibration: return DataManager::Vibration();
        case Setting::Sound: return SoundSettings::SoundOn();
        case Setting::Music: return SoundSettings::MusicOn();
    }
    return false;
}

void SettingToggle::Toggle() {
    const bool on = !IsOn();
    switch (setting) {
        case Setting::Vibration: DataManager::SetVibration(on); break;
        case Setting::Sound: SoundSettings::SetSoundOn(on); break;
        case Setting::Music: SoundSettings::SetMusicOn(on); break;
    }
    Refresh();
}

void SettingToggle::Refresh() {
    const bool on = IsOn();
    if (missing.Check(*this, Label, "SettingToggle has no Label")) Label->text = Caption(setting, on);
    if (missing.Check(*this, Background, "SettingToggle has no Background")) Background->color = on ? onColor : offColor;
}

}  // namespace scenes
