// "GameScene" built as the app builds it, with the player's data kept in memory so a benchmark never writes to disk.
#pragma once

#include "engine/core/world.h"
#include "engine/platform/profile.h"
#include "scenes/game_scene.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace coaster_bench {

class GameWorld {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // `gameName` as the command line's --game: sling, coaster or kick.
    explicit GameWorld(std::uint64_t seed = 1, std::string_view gameName = "sling")
        : profile(engine::Profile::InMemory()), useProfile(*profile), game(seed) {
        scenes::RegisterGameScene(game, gameName);
        game.LoadSceneNow("GameScene");
    }

    engine::World& world() { return game; }

private:
    // Declared in this order so the world goes first and the profile it writes to outlives it.
    std::unique_ptr<engine::Profile> profile;
    engine::Profile::Binding useProfile;
    engine::World game;
};

}  // namespace coaster_bench
