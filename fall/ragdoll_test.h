// An empty component left on the characters from trying out ragdolls; it does nothing.
#pragma once

#include "engine/core/component.h"

class RagdollTest : public engine::Component {
protected:
    void Start() override {}
    void Update() override {}
};
