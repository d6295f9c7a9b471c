// The game's sounds from their files: one WAV per sound (48 kHz, 16-bit, mono or stereo) in the sounds folder.
#pragma once

#include "engine/platform/sound_clip.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The "sounds" folder beside the executable.
std::filesystem::path SoundFolder();

// One clip per name, in order, from "<folder>/<name>.wav". A sound that cannot be loaded stays an empty (silent)
// clip and adds one line to `errors` naming the file and the reason; a missing folder is one line for all.
std::vector<SoundClip> LoadSounds(const std::filesystem::path& folder, std::span<const std::string_view> names,
                                  std::vector<std::string>& errors);

}  // namespace engine
