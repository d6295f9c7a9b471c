// Keeps the main camera behind and above the falling player, looking along its flight.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <glm/vec3.hpp>

namespace scenes {

// The field of view is the falling player's own business; this only places the camera.
class KickCameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    glm::vec3 Offset{2, 7, 20};
    glm::vec3 EulerAngles{16, 180, 0};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool reportedMissingTarget = false;
};

}  // namespace scenes
