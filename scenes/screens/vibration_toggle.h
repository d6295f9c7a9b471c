// The start page's vibration button: switches the player's Vibration setting and shows which way it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <glm/vec4.hpp>

namespace scenes {

class VibrationToggle : public engine::Component {
public:
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Background;
    glm::vec4 onColor{0.2f, 0.7f, 0.35f, 1};
    glm::vec4 offColor{0.45f, 0.45f, 0.5f, 1};

    VibrationToggle() { RegisterOperation("Toggle", &VibrationToggle::Toggle); }

    // Bound to the button: Vibration off when it was on and the other way round.
    void Toggle();
    // "VIBRATION ON" in the on colour or "VIBRATION OFF" in the off colour, from the stored setting.
    void Refresh();

protected:
    void Start() override;

private:
    engine::MissingReference missing;
};

}  // namespace scenes
