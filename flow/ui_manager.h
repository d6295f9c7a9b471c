// Switches the level's pages: the start page, the gameplay page, and the end page shortly after the level ends.
#pragma once

#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "toolkit/scene_singleton.h"

class UIManager : public SceneSingleton<UIManager, DuplicateRemoval::SceneObject> {
public:
    // Seconds between the end of a level and the end page; fixed, not scene data.
    static constexpr float gameEndDelayTime = 2.0f;

    engine::Ref<engine::SceneObject> UIGameStart;
    engine::Ref<engine::SceneObject> UIGamePlay;
    engine::Ref<engine::SceneObject> UIGameEnd;

protected:
    // Start page on, the other two off (a second switcher removes its whole scene object instead).
    void Awake() override;
    // Follows the gameplay controller's start and end announcements.
    void Start() override;

private:
    void GameStarted();
    // The result is not needed here: the end page is told it by the scene's own wiring.
    void GameEnded(bool isWin);
    engine::Routine ShowEndPage();
    void SetPageActive(const engine::Ref<engine::SceneObject>& page, bool active);

    engine::MissingReference missing;
};
