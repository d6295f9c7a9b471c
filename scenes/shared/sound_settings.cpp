/*
 * Links the stored switches to the mixer: the getters read PlayerPrefs, the setters write there
 * and to engine::Audio in one call, and Apply only reads the prefs to set the mixer.
 */
#include "scenes/shared/sound_settings.h"

#include "engine/platform/audio.h"
#include "engine/platform/player_prefs.h"

namespace scenes {

bool SoundSettings::SoundOn() { return engine::PlayerPrefs::GetInt(SoundKey, 1) != 0; }

bool SoundSettings::MusicOn() { return engine::PlayerPrefs::GetInt(MusicKey, 1) != 0; }

void SoundSettings::SetSoundOn(bool on) {
    engine::PlayerPrefs::SetInt(SoundKey, on ? 1 : 0);
    engine::Audio::SetSoundOn(on);
}

void SoundSettings::SetMusicOn(bool on) {
    engine::PlayerPrefs::SetInt(MusicKey, on ? 1 : 0);
    engine::Audio::SetMusicOn(on);
}

void SoundSettings::Apply() {
    engine::Audio::SetSoundOn(SoundOn());
    engine::Audio::SetMusicOn(MusicOn());
}

}  // namespace scenes
