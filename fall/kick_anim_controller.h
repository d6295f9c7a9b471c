// Receives the end-of-clip event of the kicker's clips on the animator's object and passes it to the kicker.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"

class KickAnimController : public engine::Component {
public:
    KickAnimController() { RegisterOperation("OnAnimationEnd", &KickAnimController::OnAnimationEnd); }

    // Calls OnAnimationEnd of the KickPlayer on this object or its nearest ancestor.
    void OnAnimationEnd();

private:
    engine::MissingReference missing;
};
