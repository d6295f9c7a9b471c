// The description of one level: its model, cubes and camera set-up. Authoring data; gameplay does not read it.
#pragma once

#include "data/cube_color.h"

#include <string>

// Scene content (a template, a collider, a material) is referred to by its name in the scene's content,
// as the asset file holds it; an empty name refers to nothing.
class LevelBase {
public:
    int LevelNumber = 0;
    std::string Model;  // the level's template scene object
    std::string ModelMeshCollider;  // the model's mesh collider
    int CubeSize = 0;
    ::CubeColor CubeColor = ::CubeColor::Blue;  // qualified: the field shares the type's name
    std::string LevelBaseColor;  // the level's base render material
    int FieldOfView = 0;  // camera field of view in degrees
    int feverValue = 0;
    bool IsChest = false;
};
