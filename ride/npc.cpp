#include "ride/npc.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "toolkit/touch_manager.h"

#include <algorithm>

void Npc::Start() {
    animatorRef = engine::Ref<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>());
    if (!missing.Check(*this, GamePlayManager::Instance, "Npc finds no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &Npc::GameStart);
}

void Npc::GameStart() {
    if (!missing.Check(*this, VelkTools::TouchManager::Instance, "Npc finds no TouchManager in the scene")) return;
    VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &Npc::TouchBegan);
}

void Npc::TouchBegan(VelkTools::TouchInput) {
    tapCountValue = std::clamp(tapCountValue + 1, 0, maxTapCount);
    if (missing.Check(*this, animatorRef, "Npc has no Animator on its object or active descendants")) {
        animatorRef->SetFloat("Input", static_cast<float>(tapCountValue) * 0.1f);
    }
}

void Npc::OnRoadFinish() {
    if (VelkTools::TouchManager::Instance) VelkTools::TouchManager::Instance->onTouchBegan.Unsubscribe(this, &Npc::TouchBegan);
}

void Npc::OnHitGround() { StartRoutine(LandingRoutine()); }

engine::Routine Npc::LandingRoutine() {
    engine::Transform& body = transform();
    body.SetParent(nullptr, true);  // leaves the seat where it is
    engine::TweenRunner& tweens = world().service<engine::TweenRunner>();
    tweens.Move(body, body.position() + body.forward() * 8.0f + glm::vec3(0, 1, 0) * 2.0f, 1.0f);
    if (animatorRef) animatorRef->SetTrigger("Fall");
    co_await engine::WaitSeconds{1};
    // Forward is read before the turn below, so the last hop follows the old facing.
    tweens.Move(body, body.position() + body.forward() * 1.0f, 0.5f);
    body.SetEulerAngles({0, -90, 0});
    if (animatorRef) animatorRef->SetTrigger("HitGround");
    co_await engine::NextFrame{};
}
