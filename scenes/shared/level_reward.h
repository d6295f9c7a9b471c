// A completed level pays a glide coin (+10) on the HUD: it lands (1 s) before the end page comes (2 s after the end).
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "flow/game_menu_handler.h"

class LevelReward : public engine::Component {
public:
    engine::Ref<GameMenuHandler> Hud;

protected:
    // Subscribes to GamePlayManager::Instance->OnLevelEnd.
    void Start() override;

private:
    // Nothing on a loss.
    void OnLevelEnd(bool completed);

    engine::MissingReference missing;
};
