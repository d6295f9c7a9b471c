// What the launcher shows while the player launches: the drag hint while it waits for a drag, and while the
// finger pulls a power meter (filling with the pull, green from the pull a launch needs) and an aim mark
// (leaning with the sideways pull, turning red as it nears the limit).
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ride/launch_pull.h"

namespace scenes {

class LaunchFeedback : public engine::Component {
public:
    engine::Ref<engine::Component> Launcher;  // a component that is a LaunchPull
    engine::Ref<engine::SceneObject> Hint;    // shown while the launcher waits for a drag
    engine::Ref<engine::SceneObject> Gauge;   // shown while pulling: the meter and the aim mark
    engine::Ref<engine::Image> PowerFill;     // filled vertically with the pull
    engine::Ref<engine::Text> PowerLabel;
    engine::Ref<engine::RectTransform> AimNeedle;  // pivot at its foot
    engine::Ref<engine::Image> AimImage;
    // The needle's lean at the sideways limit, in degrees.
    static constexpr float LimitLean = 25;

protected:
    void Start() override;
    // After the touch handlers and the tweens of the frame.
    void LateUpdate() override;

private:
    void Show(const engine::Ref<engine::SceneObject>& part, bool shown);
    void ShowPull(const LaunchPull& pull);

    const LaunchPull* pull = nullptr;  // the Launcher, while it lives
    bool goShown = false;
    engine::MissingReference missing;
};

}  // namespace scenes
