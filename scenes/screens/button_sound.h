// On a UI button: its press sound on every click.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"

namespace scenes {

class ButtonSound : public engine::Component {
public:
    float volume = 0.6f;

protected:
    void Start() override;

private:
    void OnClick();

    engine::MissingReference missing;
};

}  // namespace scenes
