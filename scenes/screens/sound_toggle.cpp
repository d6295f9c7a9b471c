#include "scenes/screens/sound_toggle.h"

#include "scenes/shared/sound_settings.h"

namespace scenes {

void SoundToggle::Start() { Refresh(); }

void SoundToggle::Toggle() {
    if (setting == Setting::Sound) {
        SoundSettings::SetSoundOn(!SoundSettings::SoundOn());
    } else {
        SoundSettings::SetMusicOn(!SoundSettings::MusicOn());
    }
    Refresh();
}

void SoundToggle::Refresh() {
    const bool sound = setting == Setting::Sound;
    const bool on = sound ? SoundSettings::SoundOn() : SoundSettings::MusicOn();
    if (missing.Check(*this, Label, "SoundToggle has no Label")) {
        Label->text = sound ? (on ? "SOUND ON" : "SOUND OFF") : (on ? "MUSIC ON" : "MUSIC OFF");
    }
    if (missing.Check(*this, Background, "SoundToggle has no Background")) Background->color = on ? onColor : offColor;
}

}  // namespace scenes
