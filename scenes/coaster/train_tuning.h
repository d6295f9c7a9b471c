// Makes the Speed upgrade felt in the roller-coaster game: every wagon of the train cruises (and tops out) that
// much faster once the level starts, after the start page's purchases.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"

#include <vector>

class Wagon;

namespace scenes {

class TrainTuning : public engine::Component {
public:
    std::vector<engine::Ref<Wagon>> Wagons;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnGameStart();

    struct Base {
        float start;
        float max;
    };
    std::vector<Base> bases;  // each wagon's configured speeds, the Speed upgrade's level 0
    engine::MissingReference missing;
};

}  // namespace scenes
