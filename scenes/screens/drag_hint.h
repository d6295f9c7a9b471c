// The drag hint: a hand that presses where the sling holds the wagon and pulls straight down, over and over,
// above a line that says so. It plays while its object is active; the launch feedback shows and hides it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

class DragHint : public engine::Component {
public:
    engine::Ref<engine::Transform> Anchor;        // the world point the hand presses on
    engine::Ref<engine::RectTransform> Hand;      // pivot at the fingertip
    engine::Ref<engine::Image> HandImage;
    engine::Ref<engine::Image> Trail;             // a vertical bar filled from the top as the hand goes down
    float Travel = 420;                           // canvas units the hand pulls down
    static constexpr float LoopSeconds = 1.8f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Keeps the hint's origin on the anchor's screen point (the camera or the window may change).
    void FollowAnchor();

    float elapsed = 0;
    engine::MissingReference missing;
};

}  // namespace scenes
