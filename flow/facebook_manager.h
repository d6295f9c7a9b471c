// Starts the social SDK with the scene, reports the app's activation, and pauses the game while the SDK hides it.
#pragma once

#include "engine/core/component.h"

class FacebookManager : public engine::Component {
protected:
    // Activates the app when the SDK is already up; otherwise initialises it with the two callbacks below.
    void Awake() override;

private:
    void InitCallback();
    // Time scale 1 while the game is shown, 0 while the SDK hides it.
    void OnHideGame(bool isGameShown);
};
