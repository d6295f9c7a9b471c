// One group of a roller-coaster level's wagons: plain configured data, no behaviour.
#pragma once

#include "engine/core/object.h"

#include <vector>

class Wagon;

struct WagonList {
    std::vector<engine::Ref<Wagon>> Wagons;
};
