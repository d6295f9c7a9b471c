// The application's bootstrap: the first one survives every reload and sets up the run once.
#pragma once

#include "engine/core/component.h"

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> Instance;

protected:
    void Awake() override;
};
