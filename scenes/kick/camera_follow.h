// Keeps the main camera behind and above the falling player, looking along its flight. While the rival is close
// the camera frames both: it aims between them and stands back far enough for the two to fit the picture.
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
    engine::Ref<engine::Transform> Rival;  // optional: framed with the player while close
    glm::vec3 Offset{2, 7, 20};
    glm::vec3 EulerAngles{16, 180, 0};
    // Closer than this along the flight the rival is framed too; from CloseDistance to FarDistance the camera lets go of it.
    float CloseDistance = 35;
    float FarDistance = 50;
    // The nearer of the two stays at least this far ahead of the camera.
    float NearestAhead = 12;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // How far back from `aim` along Offset the camera must stand for both points to be in the picture.
    float FramingDistance(glm::vec3 aim, glm::vec3 first, glm::vec3 second) const;

    bool reportedMissingTarget = false;
};

}  // namespace scenes
