// The controller of a roller-coaster level: holds the level's path, its groups of wagons and of points, and
// reports itself ready one second after the level starts. The wagons ride on their own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "ride/point_list.h"
#include "ride/wagon_list.h"

#include <vector>

namespace engine {
class PathCreator;
}

class RollerCoaster : public engine::Component {
public:
    engine::Ref<engine::PathCreator> LevelPath;
    std::vector<WagonList> LevelWagons;
    std::vector<PointList> PointLists;

    // The entry for a wagon that finished its path; it changes nothing.
    void OnWagonFinishedPath();

    bool isReady() const { return ready; }
    int finishWagonCount() const { return finishWagonCountValue; }

protected:
    void Start() override;

private:
    // Starts the set-up routine, which waits 2.5 s and touches nothing; no level calls it yet.
    void SetWagons();
    engine::Routine ReadyRoutine();
    engine::Routine SetWagonsRoutine();

    int finishWagonCountValue = 0;
    bool ready = false;
};
