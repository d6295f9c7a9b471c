// coaster_soundgen FOLDER: synthesises every sound of the game into FOLDER as 48 kHz 16-bit mono WAV files.
#include "engine/platform/wav_file.h"
#include "sounds/generator/effects.h"
#include "sounds/generator/music.h"
#include "sounds/sound_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using sounds::Sound;
using soundgen::Buffer;

// Picks the generator for one sound and returns its samples at soundgen::Rate. The switch has no
// default, so a compiler that warns about unhandled enumerators can point at a sound added without
// a case.
Buffer Make(Sound sound) {
    switch (sound) {
        case Sound::Button: return soundgen::Button();
        case Sound::SlingStretch: return soundgen::SlingStretch();
        case Sound::SlingRelease: return soundgen::SlingRelease();
        case Sound::Whoosh: return soundgen::Whoosh();
        case Sound::Wheels: return soundgen::Wheels();
        case Sound::Boost: return soundgen::Boost();
        case Sound::Cheer: return soundgen::Cheer();
        case Sound::Scream: return soundgen::Scream();
        case Sound::CrateHit1: return soundgen::CrateHit(0);
        case Sound::CrateHit2: return soundgen::CrateHit(1);
        case Sound::CrateHit3: return soundgen::CrateHit(2);
        case Sound::CoinPop: return soundgen::CoinPop();
        case Sound::CoinArrive: return soundgen::CoinArrive();
        case Sound::Thud: return soundgen::Thud();
        case Sound::Win: return soundgen::Win();
        case Sound::Lose: return soundgen::Lose();
        case Sound::Purchase: return soundgen::Purchase();
        case Sound::Kick: return soundgen::Kick();
        case Sound::Bounce: return soundgen::Bounce();
        case Sound::Chain: return soundgen::Chain();
        case Sound::Rush: return soundgen::Rush();
        case Sound::MusicStart: return soundgen::MusicStart();
        case Sound::MusicPlay: return soundgen::MusicPlay();
        // Count is the number of sounds, not a sound: it falls through to the empty buffer, and
        // main's loop stops before reaching it.
        case Sound::Count: break;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: coaster_soundgen FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // With an error code passed in, a failure is reported below instead of thrown; a folder that
    // already exists is no error.
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        std::cerr << "coaster_soundgen: cannot create '" << folder.string() << "': " << code.message() << '\n';
        return 1;
    }
    // The enumerators run from 0 without gaps, so each index below SoundCount is a valid Sound and
    // also the place of its name in SoundNames.
    for (int i = 0; i < sounds::SoundCount; ++i) {
        const Buffer buffer = Make(static_cast<Sound>(i));
        std::vector<std::int16_t> pcm(buffer.size());
        // Clamping comes before scaling because a sample beyond full scale would not fit 16 bits.
        // 1.0 becomes 32767, -1.0 becomes -32767, and a peak of 0.7 becomes 22937.
        std::transform(buffer.begin(), buffer.end(), pcm.begin(), [](float x) {
            return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        });
        const std::filesystem::path file = folder / (std::string(sounds::SoundNames[static_cast<std::size_t>(i)]) + ".wav");
        std::string error;
        // The first failed write ends the run with exit code 1; files written before it stay in
        // the folder.
        if (!engine::WriteWav(file, soundgen::Rate, 1, pcm, error)) {
            std::cerr << "coaster_soundgen: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
