// The game's sounds: one file each, made by the sound generator at build time and loaded by the game at start-up.
#pragma once

#include <array>
#include <string_view>

namespace sounds {

enum class Sound : int {
    Button,
    SlingStretch,  // loop
    SlingRelease,
    Whoosh,
    Wheels,  // loop
    Boost,
    Cheer,
    Scream,
    CrateHit1,
    CrateHit2,
    CrateHit3,
    CoinPop,
    CoinArrive,
    Thud,
    Win,
    Lose,
    Purchase,
    Kick,
    Bounce,
    Chain,  // loop
    Rush,   // loop
    MusicStart,  // loop
    MusicPlay,   // loop
    Count
};

inline constexpr int SoundCount = static_cast<int>(Sound::Count);

// File names without ".wav", in the order of Sound.
inline constexpr std::array<std::string_view, SoundCount> SoundNames = {
    "button", "sling_stretch", "sling_release", "whoosh", "wheels", "boost", "cheer", "scream",
    "crate_hit_1", "crate_hit_2", "crate_hit_3", "coin_pop", "coin_arrive", "thud", "win", "lose",
    "purchase", "kick", "bounce", "chain", "rush", "music_start", "music_play",
};

constexpr int Id(Sound sound) { return static_cast<int>(sound); }

}  // namespace sounds
