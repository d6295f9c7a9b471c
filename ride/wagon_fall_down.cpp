#include "ride/wagon_fall_down.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "ride/npc.h"
#include "ride/wagon_anim_version.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* NoGamePlay = "WagonFallDown has no GamePlayManager in the scene";
// Landed nose first, it lies level in this long.
constexpr float LevelOutSeconds = 0.35f;
}  // namespace

void WagonFallDown::Awake() {
    rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    sphereCollider = engine::Ref<engine::SphereCollider>(GetComponent<engine::SphereCollider>());
    boxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    engine::RequireConfigured(*this, "WagonFallDown",
                              {{rigidbody, "Rigidbody on its object"},
                               {boxCollider, "BoxCollider on its object"},
                               {sphereCollider, "SphereCollider on its object"},
                               {GetComponent<WagonAnimVersion>(), "WagonAnimVersion on its object"}});
    // No contacts until the throw (or a failed launch) turns a collider on again.
    if (boxCollider) boxCollider->SetEnabled(false);
    if (sphereCollider) sphereCollider->SetEnabled(false);
}

void WagonFallDown::OnRoadFinish() { GiveForce(); }

void WagonFallDown::GiveForce() {
    if (boxCollider) boxCollider->SetEnabled(true);
    if (sphereCollider) sphereCollider->SetEnabled(true);
    if (rigidbody) {
        rigidbody->SetKinematic(false);
        // Physics must not tumble it; the wagon's own rotation tween still turns it.
        rigidbody->SetFreezeRotation(true);
        const engine::Transform& own = transform();
        rigidbody->AddForce(own.forward() * ThrowForward + own.up() * ThrowUp, engine::ForceMode::Impulse);
    }
    startBouncePower = 10;
    bounceCounter = 2;
}

void WagonFallDown::GiveDownForce() {
    if (rigidbody) {
        const engine::Transform& own = transform();
        rigidbody->AddForce(own.forward() * 5.0f + own.up() * -15.0f, engine::ForceMode::Impulse);
    }
    isPlayerTap = true;
    isFalling = false;
}

void WagonFallDown::OnTouchBegan(VelkTools::TouchInput) { GiveDownForce(); }

void WagonFallDown::Finito() {
    gameOver = true;
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) {
        GamePlayManager::Instance->LevelCompleted();
    }
}

void WagonFallDown::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider.tag() != "Ground" || gameOver) return;
    // Stops dead where it touched.
    if (rigidbody) rigidbody->SetKinematic(true);
    RestOnTheSurface(collision);
    if (WagonAnimVersion* const wagon = GetComponent<WagonAnimVersion>()) {
        // Its passengers land on the ground it touched, however high the tilted train holds them.
        const float ground = GroundHeightAt(collision);
        for (const engine::Ref<Npc>& npc : wagon->npcs()) {
            if (npc) npc->GroundHeight = ground;
        }
        wagon->OnHitGround();
        LieLevel(ground);
    }
    StartRoutine(CompleteLevelRoutine());
}

void WagonFallDown::RestOnTheSurface(const engine::Collision& collision) {
    // It came down fast and sank into the ground within the last step; it rests on the surface instead.
    const engine::ContactPoint* deepest = nullptr;
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (!deepest || contact.separation < deepest->separation) deepest = &contact;
    }
    if (deepest && deepest->separation < 0) {
        transform().SetPosition(transform().position() - deepest->normal * deepest->separation);
    }
}

void WagonFallDown::LieLevel(float ground) {
    engine::Transform& own = transform();
    const glm::vec3 up = own.up();
    // The box's bottom, level, rests on the ground; the nose that touched first stays about where it is.
    const float bottom = boxCollider ? (boxCollider->center.y - boxCollider->size.y / 2) * own.lossyScale().y : 0;
    const glm::vec3 at = own.position();
    const glm::vec3 rest{at.x, ground - bottom, at.z};
    const glm::vec3 axis = glm::cross(up, glm::vec3(0, 1, 0));
    if (glm::length(axis) < 1e-3f) return;  // landed flat: it stays where it touched
    engine::TweenRunner& tweens = world().service<engine::TweenRunner>();
    // The flight's turn may still be running; the landing ends it.
    tweens.Kill(own);
    tweens.Move(own, rest, LevelOutSeconds).SetEase(engine::Ease::InQuad);
    // About its own right axis only: it keeps the heading it landed with.
    const float angle = std::acos(std::clamp(up.y, -1.0f, 1.0f));
    const glm::quat level = glm::angleAxis(angle, glm::normalize(axis)) * own.rotation();
    tweens.Rotate(own, level, LevelOutSeconds).SetEase(engine::Ease::InQuad);
}

float WagonFallDown::GroundHeightAt(const engine::Collision& collision) const {
    if (collision.contacts.empty()) return transform().position().y;
    // A point lies midway between the two surfaces; the ground's is half the overlap back along the normal.
    float sum = 0;
    for (const engine::ContactPoint& contact : collision.contacts) {
        sum += contact.point.y - contact.normal.y * contact.separation / 2;
    }
    return sum / static_cast<float>(collision.contacts.size());
}

engine::Routine WagonFallDown::CompleteLevelRoutine() {
    co_await engine::WaitSeconds{2};
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) {
        GamePlayManager::Instance->LevelCompleted();
    }
}

void WagonFallDown::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() != "CrashableObjects") return;
    engine::Rigidbody* body = other.GetComponent<engine::Rigidbody>();
    if (!body) body = other.attachedRigidbody();
    if (!body) {
        // Each prop is its own piece of scene data, so each one missing its body is named (once).
        missing.Report(*this, "WagonFallDown cannot knock away '" + other.name() +
                                  "': it is tagged CrashableObjects but has no Rigidbody");
        return;
    }
    body->SetKinematic(false);
    // Up and to a random side, as hard as the wagon is moving.
    const glm::vec3 direction = random().UpwardTilt();
    const float wagonSpeed = rigidbody ? glm::length(rigidbody->velocity()) : 0.0f;
    body->AddForce(direction * wagonSpeed, engine::ForceMode::Impulse);
}
