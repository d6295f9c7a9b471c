// The scenery row: ten random area pieces laid out 56 units apart along world -x at creation, and one
// more appended whenever the thrown wagon nears the end of the row.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

#include <glm/vec3.hpp>

#include <vector>

class WagonAnimVersion;

class AreaManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> AreaList;  // area templates; clones make up the row
    engine::Ref<WagonAnimVersion> Player;                    // its IsRoadFinish and position are read
    engine::Ref<engine::Transform> StartPoint;               // marker of slot 0

    int areaCount() const { return placedCount; }
    glm::vec3 spawnPosition() const { return spawnPos; }
    // The clones placed so far, in slot order.
    const std::vector<engine::Ref<engine::SceneObject>>& areas() const { return placed; }
    // World position of slot k: 56 x k units from the start marker towards world -x.
    glm::vec3 SlotPosition(int k) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateNewArea();
    // Appends the next area once the wagon is past the start of the second-to-last slot.
    void CheckNextArea();

    int placedCount = 0;          // also the slot number of the next area
    float posZGap = 56;           // distance between the starts of consecutive slots
    glm::vec3 spawnPos{0, 0, 0};
    bool laidOut = false;  // spawnPos was captured
    std::vector<engine::Ref<engine::SceneObject>> placed;
    engine::MissingReference missing;
};
