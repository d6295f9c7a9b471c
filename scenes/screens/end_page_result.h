// Tells the end page how the level ended, so a win shows its success variant and a loss its failure variant.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "flow/ui_game_end.h"

namespace scenes {

// The page switcher shows the end page 2 s after the level's end without being told the result; this picks
// the page's variant at the end itself, while the page is still hidden.
class EndPageResult : public engine::Component {
public:
    engine::Ref<UIGameEnd> Page;

protected:
    // Follows the gameplay controller's end announcement.
    void Start() override;

private:
    void LevelEnded(bool isWin);

    engine::MissingReference missing;
};

}  // namespace scenes
