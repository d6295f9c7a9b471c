/*
 * Picks a game's scene builder by name and creates the objects the games have in common. The
 * builders are all registered under the one name "GameScene", so code that loads the scene need
 * not know which game was chosen.
 */
#include "scenes/game_scene.h"

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "flow/facebook_manager.h"
#include "flow/game_manager.h"
#include "flow/game_play_manager.h"
#include "scenes/coaster/coaster_scene.h"
#include "scenes/kick/kick_scene.h"
#include "scenes/sling/sling_scene.h"
#include "toolkit/touch_manager.h"

namespace scenes {

void BuildSpine(engine::World& world) {
    // The bootstrap stands alone: it survives reloads, and nothing else may survive with it.
    world.CreateObject("Bootstrap").AddComponent<GameManager>();
    world.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
    world.CreateObject("TouchManager").AddComponent<VelkTools::TouchManager>();
    world.CreateObject("FacebookManager").AddComponent<FacebookManager>();

    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 6, -10});
    // Tilted 20 degrees down from a height of 6, the view's centre line meets the ground about
    // 16.5 ahead (6 / tan 20), near z = 6.5.
    camera.transform().SetRotation(engine::Euler(20, 0, 0));
    camera.AddComponent<engine::Camera>().fieldOfView = 60;
}

void RegisterGameScene(engine::World& world, std::string_view game) {
    if (game == "sling") {
        world.RegisterScene("GameScene", BuildSlingScene);
    } else if (game == "kick") {
        world.RegisterScene("GameScene", BuildKickScene);
    } else {
        // Every other name lands here, so an unknown one gives the coaster rather than an error.
        world.RegisterScene("GameScene", BuildCoasterScene);
    }
}

}  // namespace scenes
