// The start page: shows the level number and starts the level from its button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class UIGameStart : public engine::Component {
public:
    engine::Ref<engine::Text> levelNoText;

    UIGameStart() { RegisterOperation("OnStartButtonTap", &UIGameStart::OnStartButtonTap); }

    // Bound to the start button: GameStarted on the gameplay controller.
    void OnStartButtonTap();

protected:
    // Checks the configured references once.
    void Awake() override;
    // "Level N" with the first level as 1; set once, it does not follow later level changes.
    void Start() override;

private:
    engine::MissingReference missing;
};
