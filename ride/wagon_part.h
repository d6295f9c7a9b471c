// A car of the wagon train: the seats it brings, in seating order. No behaviour of its own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <vector>

class WagonPart : public engine::Component {
public:
    // Seats inside the car's own tree, so a clone's list names the clone's seats.
    std::vector<engine::Ref<engine::Transform>> Seats;
};
