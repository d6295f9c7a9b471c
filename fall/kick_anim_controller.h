// Receives the end-of-clip event of the kicker's clips on the animator's object and passes it to the kicker.
#pragma once

#include "fall/missing_reference.h"

#include "engine/core/component.h"

class KickAnimController : public engine::Component {
public:
    KickAnimController() { RegisterOperation("OnAnimationEnd", &KickAnimController::OnAnimationEnd); }

    // Calls OnAnimationEnd of the KickPlayer on this object or its nearest ancestor.
    void OnAnimationEnd();

private:
    MissingReference missing;
};
