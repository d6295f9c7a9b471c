// The kick game's race on screen: how far the player has flown and the rival's best mark, as a HUD line and a
// flag on the ground at the rival's furthest point, shown once the rival is on its way, and the level bar
// filling as the player nears that mark.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <glm/vec3.hpp>

namespace scenes {

class KickDistanceReadout : public engine::Component {
public:
    engine::Ref<engine::Transform> Player;
    engine::Ref<engine::Transform> Rival;
    engine::Ref<engine::Transform> RivalFlag;  // follows the rival's furthest point along the ground
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Bar;  // the HUD's level bar: full once the player is past the rival's mark
    glm::vec3 From{0, 0, 0};  // where both start; they fly towards -z
    float FlagFrom = 8;       // the flag shows once the rival has got this far

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int shownPlayer = -1;
    int shownRival = -1;
    float rivalBest = 0;
};

}  // namespace scenes
