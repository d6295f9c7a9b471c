// One group of a roller-coaster level's point markers: plain configured data, no behaviour.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <vector>

struct PointList {
    std::vector<engine::Ref<engine::Transform>> Points;
};
