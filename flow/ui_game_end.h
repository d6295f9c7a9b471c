// The end page: the win or the loss variant, and leaving the level to the next one or a retry.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

class UIGameEnd : public engine::Component {
public:
    engine::Ref<engine::SceneObject> SuccessUI;
    engine::Ref<engine::SceneObject> FailUI;

    UIGameEnd() {
        RegisterOperation("OnNextButtonTap", &UIGameEnd::OnNextButtonTap);
        RegisterOperation("OnRetryButtonTap", &UIGameEnd::OnRetryButtonTap);
    }

    // LoadMainMenu(true) on the gameplay controller: the level advances.
    void OnNextButtonTap();
    // LoadMainMenu(false): the same level again.
    void OnRetryButtonTap();
    // Shows the win variant (true) or the loss variant (false) and hides the other.
    void Initialize(bool isWin);

protected:
    // Checks the configured references once.
    void Awake() override;

private:
    engine::MissingReference missing;
};
