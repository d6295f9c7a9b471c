/*
 * Subscribes to the click of the Button on its own object at Start; volume is read at each click,
 * so later changes take effect.
 */
#include "scenes/screens/button_sound.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "scenes/shared/play_sound.h"

namespace scenes {

void ButtonSound::Start() {
    engine::Button* const button = GetComponent<engine::Button>();
    if (missing.Check(*this, button, "ButtonSound is not on a Button")) button->onClick.Subscribe(this, &ButtonSound::OnClick);
}

void ButtonSound::OnClick() { PlaySound(sounds::Sound::Button, volume); }

}  // namespace scenes
