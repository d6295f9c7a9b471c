// On the slingshot: the band's creak while it is pulled (louder and higher the further back), its twang on the
// release and, for a real pull, the whoosh of the launch.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/platform/audio.h"

class TrajectoryController;

namespace scenes {

class SlingSounds : public engine::Component {
public:
    engine::Ref<TrajectoryController> Sling;

protected:
    void LateUpdate() override;

private:
    // How far back the bone is, 0 at rest to 1 at the full pull.
    float Pull() const;

    engine::SoundLoop stretch;
    bool wasTouching = false;
    float lastPull = 0;
    engine::MissingReference missing;
};

}  // namespace scenes
