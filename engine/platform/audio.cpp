// The game's calls to the sound: they go to the mixer the app has bound; with none bound nothing sounds.
#include "engine/platform/audio.h"

#include "engine/platform/audio_mixer.h"

namespace engine {

void Audio::Play(int clip, float volume, float pitch, float pan) {
    if (bound) bound->Play(clip, volume, pitch, pan);
}

void Audio::PlayMusic(int clip, float fadeSeconds) {
    if (bound) bound->PlayMusic(clip, fadeSeconds);
}

void Audio::SetSoundOn(bool on) {
    if (bound) bound->SetSoundOn(on);
}

void Audio::SetMusicOn(bool on) {
    if (bound) bound->SetMusicOn(on);
}

AudioMixer* Audio::Mixer() { return bound; }

Audio::Binding::Binding(AudioMixer& mixer) : previous(bound) { bound = &mixer; }

Audio::Binding::~Binding() { bound = previous; }

void SoundLoop::Start(int clip, float volume, float pitch) {
    if (voice >= 0 || !Audio::bound) return;
    voice = Audio::bound->StartLoop(clip, volume, pitch);
    if (voice >= 0) mixer = Audio::bound;
}

void SoundLoop::Set(float volume, float pitch) const {
    if (voice >= 0 && mixer == Audio::bound) mixer->SetLoop(voice, volume, pitch);
}

void SoundLoop::Stop() {
    // A loop outliving its mixer's binding has nothing left to stop.
    if (voice >= 0 && mixer == Audio::bound) mixer->StopLoop(voice);
    voice = -1;
    mixer = nullptr;
}

}  // namespace engine
