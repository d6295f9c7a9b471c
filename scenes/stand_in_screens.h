// Until the game's pages exist: a start button that starts the level, and leaving an ended level
// 2 s after its end the way the end page's next or retry button does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

class StandInScreens : public engine::Component {
public:
    // Hidden once the level starts.
    engine::Ref<engine::SceneObject> StartPage;

protected:
    void Start() override;

private:
    void OnGameStart();
    void OnLevelEnd(bool isWin);
    engine::Routine LeaveLevel(bool isWin);
};

// A canvas with the start button (scene object "StartButton", bound to GamePlayManager's GameStarted)
// and the stand-in screens component; needs the spine's GamePlayManager. Returns the start button so a
// game can bind more to it.
engine::Button& BuildStandInScreens(engine::World& world);

}  // namespace scenes
