// Switches the level's pages: the start page, the gameplay page, and the end page shortly after the level ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

class UIManager : public engine::Component {
public:
    // Set at creation, never cleared; a destroyed page switcher (a reloaded scene) reads as absent.
    static inline engine::Ref<UIManager> Instance;

    // Seconds between the end of a level and the end page; fixed, not scene data.
    static constexpr float gameEndDelayTime = 2.0f;

    engine::Ref<engine::SceneObject> UIGameStart;
    engine::Ref<engine::SceneObject> UIGamePlay;
    engine::Ref<engine::SceneObject> UIGameEnd;

protected:
    // A second switcher removes its whole scene object; otherwise start page on, the other two off.
    void Awake() override;
    // Follows the gameplay controller's start and end announcements.
    void Start() override;

private:
    void GameStarted();
    // The result is not needed here: the end page is told it by the scene's own wiring.
    void GameEnded(bool isWin);
    engine::Routine ShowEndPage();
    void SetPageActive(const engine::Ref<engine::SceneObject>& page, bool active, const char* what);

    engine::MissingReference missing;
};
