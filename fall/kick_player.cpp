#include "fall/kick_player.h"

#include "data/data_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <array>

namespace {
constexpr int FirstKick = 11;
constexpr int LastKick = 18;
constexpr int BoxKick = 18;
// Where each variant's clip puts the foot at the falling character.
constexpr std::array<float, LastKick - FirstKick + 1> Depths{33.95f, 30.06f, 32.48f, 32.48f,
                                                             31.6f,  30.38f, 30.58f, 30.58f};
}  // namespace

// Counted from the level's remainder in 0..7, so a hand-edited negative level still picks a real variant.
int KickPlayer::KickNumberFor(int level) { return (level % 8 + 8) % 8 + FirstKick; }

float KickPlayer::DepthFor(int kickNumber) {
    if (kickNumber < FirstKick || kickNumber > LastKick) return 0;
    return Depths[static_cast<std::size_t>(kickNumber - FirstKick)];
}

void KickPlayer::Start() { Prepare(); }

// Once, at Start or at a kick that comes first: the start button may be pressed in the level's very first frame,
// whose clicks are played before any component's Start.
void KickPlayer::Prepare() {
    if (prepared) return;
    prepared = true;
    kickNumber = KickNumberFor(DataManager::CurrentLevel());
    if (kikcBoksAnim) {
        kikcBoksAnim->SetEnabled(false);
    } else {
        missing.Report(*this, "no kikcBoksAnim configured; the box prop is left as it is");
    }
    if (kickNumber >= FirstKick && kickNumber <= LastKick) zPos = DepthFor(kickNumber);
    const glm::vec3 position = transform().position();
    transform().SetPosition({position.x, position.y, zPos});
    animator = engine::Ref<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>());
}

void KickPlayer::Kick() {
    Prepare();
    if (!animator) {
        missing.Report(*this, "no Animator on the kicker or below it; the kick is skipped");
        return;
    }
    animator->SetInteger("KickNumber", kickNumber);
    animator->SetTrigger("Kick");
    if (kickNumber != BoxKick) return;
    if (kikcBoksAnim) {
        kikcBoksAnim->SetEnabled(true);
    } else {
        missing.Report(*this, "no kikcBoksAnim configured; the box prop is left as it is");
    }
}
