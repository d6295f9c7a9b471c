// The scene object that carries a track: wagons and levels point at it to ride its path.
#pragma once

#include "engine/core/component.h"
#include "engine/path/bezier_path.h"

namespace engine {

// Holds the path a level is built around. The path's points are world space: moving, turning or scaling
// this component's scene object does not move the path (a clone of it rides the same track).
class PathCreator final : public Component {
public:
    BezierPath path;
};

}  // namespace engine
