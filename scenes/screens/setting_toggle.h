// A settings switch of the start page: the player's vibration, sound (effects) or music setting, showing which way it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <glm/vec4.hpp>

namespace scenes {

class SettingToggle : public engine::Component {
public:
    enum class Setting { Vibration, Sound, Music };

    Setting setting = Setting::Vibration;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Background;
    glm::vec4 onColor{0.2f, 0.7f, 0.35f, 1};
    glm::vec4 offColor{0.45f, 0.45f, 0.5f, 1};

    SettingToggle() { RegisterOperation("Toggle", &SettingToggle::Toggle); }

    // Bound to the button: the setting off when it was on and the other way round.
    void Toggle();
    // "VIBRATION ON" / "SOUND OFF" and so on, in the on or off colour, from the stored setting.
    void Refresh();

protected:
    void Start() override;

private:
    bool IsOn() const;

    engine::MissingReference missing;
};

}  // namespace scenes
