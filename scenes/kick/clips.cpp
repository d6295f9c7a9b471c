/*
 * Builds the kick scene's animations in code: small functions key the clips, and the public ones
 * wire them into controllers driven by triggers and, where a state has variants, a number. Keys
 * address parts by name under the animated object, an empty name meaning that object itself, so
 * the names must match the rig: the kicker's clips use "LeftArm" and "RightLeg", the fallers'
 * "ArmL" to "LegR". Looping clips end on the pose they begin with, which hides the seam.
 */
#include "scenes/kick/clips.h"

#include "engine/core/math.h"

#include <string>

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::ConditionMode;
using engine::Euler;
using engine::ParameterType;

// The kick numbers, both ends included, that KickNumber may hold; they also name the states,
// "Kick11" to "Kick18". The fall variants instead count from 0, so FallNumber runs from 0 to 8.
constexpr int FirstKick = 11;
constexpr int LastKick = 18;
constexpr int FallVariants = 9;

std::shared_ptr<AnimationClip> StandClip() {
    auto clip = std::make_shared<AnimationClip>(2.0f, true);
    clip->AddRotationKey("LeftArm", 0, Euler(0, 0, 8)).AddRotationKey("LeftArm", 1, Euler(0, 0, 14));
    clip->AddRotationKey("LeftArm", 2, Euler(0, 0, 8));
    // A single key at rest, so standing also defines the pose of the leg that the kicks swing.
    clip->AddRotationKey("RightLeg", 0, Euler(0, 0, 0));
    return clip;
}

// Variant k winds up further and strikes later than k - 1, so each reads differently on screen.
std::shared_ptr<AnimationClip> KickClip(int kickNumber) {
    // Kick 11 has step 0: wind-up at 0.22 s to 40 degrees, strike at 0.36 s to -75, end at 0.81 s.
    // Kick 18 has step 7: 0.325 s to 68 degrees, 0.465 s to -96, end at 0.915 s.
    const auto step = static_cast<float>(kickNumber - FirstKick);
    const float windUp = 0.22f + 0.015f * step;
    const float strike = windUp + 0.14f;
    const float length = strike + 0.45f;
    auto clip = std::make_shared<AnimationClip>(length, false);
    clip->AddRotationKey("RightLeg", 0, Euler(0, 0, 0));
    clip->AddRotationKey("RightLeg", windUp, Euler(40 + 4 * step, 0, 0));
    clip->AddRotationKey("RightLeg", strike, Euler(-75 - 3 * step, 0, 0));
    clip->AddRotationKey("RightLeg", length, Euler(0, 0, 0));
    clip->AddRotationKey("LeftArm", 0, Euler(0, 0, 8));
    clip->AddRotationKey("LeftArm", strike, Euler(-50, 0, 30));
    clip->AddRotationKey("LeftArm", length, Euler(0, 0, 8));
    // The event shares the strike key's time, so the kick is handed over when the leg is at the
    // far end of its swing. Moving one without the other would put the effect out of step with the
    // picture.
    clip->AddEvent(strike, HandOverKickEvent);
    clip->AddEvent(length, "OnAnimationEnd");
    return clip;
}

std::shared_ptr<AnimationClip> HangClip() {
    auto clip = std::make_shared<AnimationClip>(1.5f, true);
    for (const char* arm : {"ArmL", "ArmR"}) {
        // The arms mirror each other, so the same roll outwards needs the opposite sign on the
        // right.
        const float side = std::string(arm) == "ArmL" ? 1.0f : -1.0f;
        clip->AddRotationKey(arm, 0, Euler(0, 0, side * 10)).AddRotationKey(arm, 0.75f, Euler(0, 0, side * 20));
        clip->AddRotationKey(arm, 1.5f, Euler(0, 0, side * 10));
    }
    return clip;
}

// Variant n flails faster and wider than n - 1.
std::shared_ptr<AnimationClip> FlailClip(int variant) {
    // Variant 0 takes 0.6 s a cycle with a swing of 60 degrees, variant 8 takes 0.28 s with 140.
    // The period shrinks by 0.04 s a step and would reach zero at variant 15, so more variants
    // need another formula.
    const auto n = static_cast<float>(variant);
    const float period = 0.6f - 0.04f * n;
    const float swing = 60 + 10 * n;
    auto clip = std::make_shared<AnimationClip>(period, true);
    const float half = period / 2;
    clip->AddRotationKey("ArmL", 0, Euler(0, 0, swing)).AddRotationKey("ArmL", half, Euler(-swing, 0, 150));
    clip->AddRotationKey("ArmL", period, Euler(0, 0, swing));
    clip->AddRotationKey("ArmR", 0, Euler(0, 0, -swing)).AddRotationKey("ArmR", half, Euler(swing, 0, -150));
    clip->AddRotationKey("ArmR", period, Euler(0, 0, -swing));
    // The legs swing half as far as the arms and in opposite phase: while one is at +swing / 2 the
    // other is at -swing / 2, and they change over at half the period.
    clip->AddRotationKey("LegL", 0, Euler(swing / 2, 0, 0)).AddRotationKey("LegL", half, Euler(-swing / 2, 0, 0));
    clip->AddRotationKey("LegL", period, Euler(swing / 2, 0, 0));
    clip->AddRotationKey("LegR", 0, Euler(-swing / 2, 0, 0)).AddRotationKey("LegR", half, Euler(swing / 2, 0, 0));
    clip->AddRotationKey("LegR", period, Euler(-swing / 2, 0, 0));
    return clip;
}

// Lies down flat, arms spread.
std::shared_ptr<AnimationClip> LandClip() {
    auto clip = std::make_shared<AnimationClip>(0.4f, false);
    // The empty name turns and lowers "Model" only, so the physics body stays upright. Its centre
    // rests 0.9 over the ground, the solid box's half height; without the drop of 0.55 the flat
    // figure would hang in the air at that height.
    clip->AddRotationKey("", 0, Euler(0, 0, 0)).AddRotationKey("", 0.4f, Euler(-90, 0, 0));
    clip->AddPositionKey("", 0, {0, 0, 0}).AddPositionKey("", 0.4f, {0, -0.55f, 0});
    clip->AddRotationKey("ArmL", 0.4f, Euler(0, 0, 90)).AddRotationKey("ArmR", 0.4f, Euler(0, 0, -90));
    clip->AddRotationKey("LegL", 0.4f, Euler(0, 0, 15)).AddRotationKey("LegR", 0.4f, Euler(0, 0, -15));
    return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MakeKickerController() {
    auto controller = std::make_shared<AnimatorController>();
    // Starts at a valid variant, so a Kick trigger fired before any number is set still finds a
    // matching state.
    controller->AddParameter("KickNumber", ParameterType::Int, FirstKick);
    controller->AddParameter("Kick", ParameterType::Trigger);
    controller->AddState("Idle", StandClip());
    for (int kick = FirstKick; kick <= LastKick; ++kick) {
        const std::string state = "Kick" + std::to_string(kick);
        controller->AddState(state, KickClip(kick));
        // Every call of Kick replays the variant, even in the middle of a kick.
        controller->AddTransition("", state).OnTrigger("Kick").When("KickNumber", ConditionMode::Equals,
                                                                    static_cast<float>(kick)).AllowSelf();
        // Exit time is a share of the clip, so 1 lets the whole kick play, whatever its length,
        // before standing again.
        controller->AddTransition(state, "Idle").AfterExitTime(1);
    }
    return controller;
}

std::shared_ptr<const engine::AnimatorController> MakeFallerController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("FallNumber", ParameterType::Int);
    controller->AddParameter("Fall", ParameterType::Trigger);
    controller->AddParameter("HitGround", ParameterType::Trigger);
    controller->AddState("Idle", HangClip());
    for (int variant = 0; variant < FallVariants; ++variant) {
        const std::string state = "Fall" + std::to_string(variant);
        controller->AddState(state, FlailClip(variant));
        // Leaves from "Idle" only: a second Fall trigger or a new FallNumber does not switch the
        // flail in mid-air. A number outside 0 to 8 matches no transition, and the character keeps
        // hanging.
        controller->AddTransition("Idle", state).OnTrigger("Fall").When("FallNumber", ConditionMode::Equals,
                                                                       static_cast<float>(variant));
    }
    controller->AddState("Land", LandClip());
    // From any state, so a character that touches the ground without having entered a fall lies
    // down too. Unlike the kicks it lacks AllowSelf, so another hit does not restart the landing,
    // and no transition leads back out.
    controller->AddTransition("", "Land").OnTrigger("HitGround");
    return controller;
}

std::shared_ptr<const engine::AnimatorController> MakeRivalController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Fall", ParameterType::Trigger);
    controller->AddParameter("HitGround", ParameterType::Trigger);
    controller->AddState("Idle", HangClip());
    // The rival has no FallNumber and always flails with the middle variant: a 0.44 s cycle and a
    // swing of 100 degrees.
    controller->AddState("Fall", FlailClip(4));
    controller->AddState("Land", LandClip());
    controller->AddTransition("Idle", "Fall").OnTrigger("Fall");
    controller->AddTransition("", "Land").OnTrigger("HitGround");
    return controller;
}

std::shared_ptr<const engine::AnimatorController> MakeKickBoxController() {
    auto clip = std::make_shared<AnimationClip>(0.8f, true);
    // Position keys set the lid's place under the box rather than an offset, so 0.55 has to be its
    // closed height. It rises to 1.1 while tipping, then settles back, over and over, as the one
    // state has no way out.
    clip->AddPositionKey("Lid", 0, {0, 0.55f, 0}).AddPositionKey("Lid", 0.4f, {0, 1.1f, 0});
    clip->AddPositionKey("Lid", 0.8f, {0, 0.55f, 0});
    clip->AddRotationKey("Lid", 0, Euler(0, 0, 0)).AddRotationKey("Lid", 0.4f, Euler(-35, 0, 10));
    clip->AddRotationKey("Lid", 0.8f, Euler(0, 0, 0));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pop", clip);
    return controller;
}

}  // namespace scenes
