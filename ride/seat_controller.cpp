#include "ride/seat_controller.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <glm/gtc/quaternion.hpp>

// Upright and facing world +z, whatever the parents did this frame; the position is left alone.
void SeatController::LateUpdate() { transform().SetRotation(glm::quat(1, 0, 0, 0)); }
