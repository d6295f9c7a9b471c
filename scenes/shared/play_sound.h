// The game's sounds by name: one-shots and loops of the sound list, through engine::Audio.
#pragma once

#include "engine/platform/audio.h"
#include "sounds/sound_list.h"

namespace scenes {

inline void PlaySound(sounds::Sound sound, float volume = 1, float pitch = 1, float pan = 0) {
    engine::Audio::Play(sounds::Id(sound), volume, pitch, pan);
}

inline void StartLoop(engine::SoundLoop& loop, sounds::Sound sound, float volume, float pitch) {
    loop.Start(sounds::Id(sound), volume, pitch);
}

}  // namespace scenes
