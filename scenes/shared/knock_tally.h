// Says, when the level ends, how many of a scene's crashable props the player knocked, by the props' name
// without its number ("knocked Crate 3 of 48"): one developer line per kind, for the trace and the balance figures.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"

#include <string>
#include <string_view>
#include <vector>

namespace scenes {

class KnockTally : public engine::Component {
public:
    // One more prop of that name that may be knocked; then each knock of one.
    void AddProp(std::string_view name);
    void Knocked(std::string_view name);

protected:
    void Start() override;

private:
    void OnLevelEnd(bool isWin);

    struct Kind {
        std::string name;
        int knocked = 0;
        int count = 0;
    };
    Kind& KindOf(std::string_view propName);

    std::vector<Kind> kinds;  // in the order the kinds first come, which the scene fixes
    engine::MissingReference missing;
};

}  // namespace scenes
