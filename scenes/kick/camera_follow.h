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
    // Until the kick the camera looks further down, so the two stand in the upper half of the picture, clear of
    // the start page's cards and button; once the player flies it eases to EulerAngles in about PitchSettleSeconds.
    float StartPitch = 24;
    float PitchSettleSeconds = 0.6f;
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

    // The camera's pitch this frame: StartPitch while the player stands on its spot, easing to EulerAngles.x after.
    void Pitch();

    bool reportedMissingTarget = false;
    glm::vec3 startSpot{0, 0, 0};
    bool kicked = false;
    float startShare = 1;  // 1 on the start page's pitch, 0 on the flight's
};

}  // namespace scenes
