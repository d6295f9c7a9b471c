// The player's sound and music switches: kept in the player data under keys of their own (on unless stored 0),
// and handed to the mixer.
#pragma once

namespace scenes {

class SoundSettings {
public:
    static constexpr const char* SoundKey = "SoundOn";
    static constexpr const char* MusicKey = "MusicOn";

    static bool SoundOn();
    static bool MusicOn();
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    // Gives the stored switches to the mixer (at every scene start).
    static void Apply();
};

}  // namespace scenes
