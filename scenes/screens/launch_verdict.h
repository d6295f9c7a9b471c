// Says on the end page why a launch lost the level: "Pull straight down!" after a sideways pull, "Pull
// harder!" after a weak one. A level lost another way keeps the label's own words.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace scenes {

class LaunchVerdict : public engine::Component {
public:
    engine::Ref<engine::Component> Launcher;  // a component that is a LaunchPull
    engine::Ref<engine::Text> Reason;

protected:
    // Follows the gameplay controller's end announcement.
    void Start() override;

private:
    void LevelEnded(bool isWin);

    engine::MissingReference missing;
};

}  // namespace scenes
