// Ends a roller-coaster level as completed once every group of the level's wagons has come back: the group's
// first wagon stopped at the end of its path, the others held where they are behind it. A lost level ends
// through the wagons' own failure routines.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class RollerCoaster;
class Wagon;

namespace scenes {

class CoasterLevelEnd : public engine::Component {
public:
    engine::Ref<RollerCoaster> Coaster;

    // Groups whose first wagon has stopped at the end of its path.
    int finishedGroups() const { return static_cast<int>(std::count(finished.begin(), finished.end(), true)); }
    bool hasEnded() const { return ended; }

    // Whether the wagon rode to the end of its path and stopped there (the wagon's own stop rule).
    static bool HasFinished(const Wagon& wagon);

protected:
    void Start() override;
    // After the wagons' own moves of the frame (created after them).
    void Update() override;

private:
    void OnLevelEnd(bool isWin);
    void FinishGroup(std::size_t group);

    std::vector<bool> finished;
    bool ended = false;
    engine::MissingReference missing;
};

}  // namespace scenes
