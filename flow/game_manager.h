// The application's bootstrap: the first one survives every reload and sets up the run once.
#pragma once

#include "toolkit/scene_singleton.h"

class GameManager : public SceneSingleton<GameManager, DuplicateRemoval::Component> {
protected:
    // Once per run of the application: kept across reloads, 60 frames a second, the screen kept awake, analytics.
    void Awake() override;
};
