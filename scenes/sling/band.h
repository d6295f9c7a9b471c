// A band of the slingshot: a stretched box kept between a post's tip and the sling's pouch every frame,
// so the band follows the pull and the spring-back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <cstdint>
#include <vector>

namespace scenes {

class SlingBand : public engine::Component {
public:
    engine::Ref<engine::Transform> From;
    engine::Ref<engine::Transform> To;

protected:
    void Start() override { Stretch(); }
    // After the drag, the tweens and the animators have moved the pouch.
    void LateUpdate() override;

private:
    // Its object sits at the scene root: the midpoint, facing along the band, scaled to its length on z.
    void Stretch();
    // The ends' transforms and those above them with their change counts, as of the last stretch: while they
    // all match, neither end has moved (the sling stands still for the whole ride and the crash).
    bool EndsMoved() const;
    void NoteEnds();

    struct Link {
        const engine::Transform* transform;
        std::uint32_t changes;
    };
    std::vector<Link> ends;
    bool reportedEnds = false;
};

}  // namespace scenes
