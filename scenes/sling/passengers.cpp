/*
 * Builds the passenger templates out of simple shapes, along with the animator controllers that
 * move them. BuildPassengerTemplates makes one controller for each kind on its first call and
 * passes it to BuildPassenger, which hangs head, eyes and arms on a body under the root.
 * MakePassengerController keys the clips and joins their states by the "Input" float and by
 * triggers. The clips find the shapes by path, so the two halves must agree on names.
 */
#include "scenes/sling/passengers.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ride/npc.h"
#include "scenes/shared/celebration.h"
#include "scenes/shared/shapes.h"

#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <utility>

namespace scenes {

namespace {

// These paths start below the root that holds the Animator. BuildPassenger has to name its shapes
// "Body", "ArmL" and "ArmR" and keep the arms under the body, or the keys have nothing to move.
constexpr const char* Body = "Body";
constexpr const char* ArmL = "Body/ArmL";
constexpr const char* ArmR = "Body/ArmR";

// An arm hangs down from its shoulder; z turns it out to the side (mirrored for the right arm).
glm::quat ArmLeft(float degreesOut) { return engine::Euler(0, 0, -degreesOut); }
// A positive turn about z swings a hanging arm towards +x, the right arm's side, hence the
// opposite sign for the left. 0 hangs straight down and 180 points straight up.
glm::quat ArmRight(float degreesOut) { return engine::Euler(0, 0, degreesOut); }

std::shared_ptr<engine::AnimationClip> Clip(float length, bool loop) {
    return std::make_shared<engine::AnimationClip>(length, loop);
}

// Both arms at `degreesOut`, keyed at `time`.
void Arms(engine::AnimationClip& clip, float time, float degreesOut) {
    clip.AddRotationKey(ArmL, time, ArmLeft(degreesOut));
    clip.AddRotationKey(ArmR, time, ArmRight(degreesOut));
}

// A looping cheer: the body stretches up to `stretch` halfway through while both arms swing from `high` down
// to `low` and back.
std::shared_ptr<engine::AnimationClip> ArmPump(float length, float stretch, float high, float low) {
    auto clip = Clip(length, true);
    // The width gives up half of what the height gains, which roughly keeps the volume: a stretch
    // of 1.04 squeezes to 0.98, and 0.98 * 0.98 * 1.04 is just under 1.
    const float squeeze = 1 - (stretch - 1) / 2;
    clip->AddScaleKey(Body, 0, {1, 1, 1});
    clip->AddScaleKey(Body, length / 2, {squeeze, stretch, squeeze});
    clip->AddScaleKey(Body, length, {1, 1, 1});
    // Held still, yet keyed. Every clip here keys the body's scale, rotation and position and both
    // arms, so no state depends on the pose that the one before it left, such as the sway of
    // "Thrilled". Keep this up in new clips.
    clip->AddRotationKey(Body, 0, glm::quat(1, 0, 0, 0));
    clip->AddPositionKey(Body, 0, {0, 0, 0});
    Arms(*clip, 0, high);
    Arms(*clip, length / 2, low);
    // The same pose as at time 0, so the loop closes without a jump.
    Arms(*clip, length, high);
    return clip;
}

struct Kind {
    glm::vec4 bodyColor;
    glm::vec4 headColor;
    float height;  // of the body, seat to shoulders
    float width;
    // Higher is faster; MakePassengerController divides the looping clips' times by it.
    float tempo;
};

// All visible parts hang below "Body", so keys on the body carry the head, eyes and arms along,
// while the root's own transform stays free of the clips.
Npc& BuildPassenger(engine::World& world, const Kind& kind,
                    std::shared_ptr<const engine::AnimatorController> controller) {
    engine::SceneObject& root = world.CreateTemplate(PassengerName);
    Npc& npc = root.AddComponent<Npc>();
    npc.TumbleCentre = kind.height * 0.6f;
    root.AddComponent<engine::Animator>().SetController(std::move(controller));

    ShapeLook body;
    body.shape = engine::Shape::Capsule;
    body.size = {kind.width, kind.height, kind.width};
    // Lifted by half its height, so the pivot is at the seat and the scale keys stretch the body
    // upwards from there.
    body.center = {0, kind.height / 2, 0};
    body.color = kind.bodyColor;
    engine::SceneObject& bodyObject = MakeShape(world, Body, &root.transform(), body);

    const float headSize = kind.width * 0.8f;
    ShapeLook head;
    head.shape = engine::Shape::Sphere;
    head.size = glm::vec3(headSize);
    // The centre is 0.45 head sizes above the body while the radius is 0.5, so the head sinks in a
    // little and leaves no gap.
    head.position = {0, kind.height + headSize * 0.45f, 0};
    head.color = kind.headColor;
    MakeShape(world, "Head", &bodyObject.transform(), head);

    // Eyes on the front (+z), so the way a passenger faces shows.
    for (const float side : {-1.0f, 1.0f}) {
        ShapeLook eye;
        eye.shape = engine::Shape::Sphere;
        eye.size = glm::vec3(headSize * 0.18f);
        // The offsets 0.2, 0.1 and 0.45 lie about 0.5 head sizes from the head's centre, which is
        // its radius: each eye sits on the surface, half sticking out.
        eye.position = {side * headSize * 0.2f, head.position.y + headSize * 0.1f, headSize * 0.45f};
        eye.color = Rgb(20, 20, 30);
        MakeShape(world, side < 0 ? "EyeL" : "EyeR", &bodyObject.transform(), eye);
    }

    for (const float side : {-1.0f, 1.0f}) {
        ShapeLook arm;
        arm.size = {0.11f, kind.height * 0.55f, 0.11f};
        arm.center = {0, -arm.size.y / 2, 0};  // hangs from the shoulder, its pivot
        // The arm is 0.11 thick, so 0.07 beyond the body's side leaves 0.015 between them when it
        // hangs straight.
        arm.position = {side * (kind.width / 2 + 0.07f), kind.height * 0.85f, 0};
        // The same 10 degrees as in the idle clip, so the arms do not jump when it starts.
        arm.rotation = side < 0 ? ArmLeft(10) : ArmRight(10);
        // The factor darkens alpha too; the added 0.2 brings an opaque colour back to 1.
        arm.color = kind.bodyColor * 0.8f + glm::vec4(0, 0, 0, 0.2f);
        MakeShape(world, side < 0 ? "ArmL" : "ArmR", &bodyObject.transform(), arm);
    }
    return npc;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MakePassengerController(float tempo) {
    // Seconds stretch by the inverse of the tempo: 1.7 turns the 1.2 second idle into about 0.71.
    // Zero or a negative tempo falls back to the plain pace instead of dividing by it. "Land" and
    // "Slump" ignore it and keep fixed lengths.
    const float pace = tempo > 0 ? 1 / tempo : 1;
    const glm::vec3 still{0, 0, 0};
    const glm::quat upright(1, 0, 0, 0);

    auto idle = Clip(1.2f * pace, true);
    idle->AddScaleKey(Body, 0, {1, 1, 1});
    idle->AddScaleKey(Body, 0.6f * pace, {1.03f, 0.97f, 1.03f});
    idle->AddScaleKey(Body, 1.2f * pace, {1, 1, 1});
    idle->AddRotationKey(Body, 0, upright);
    idle->AddPositionKey(Body, 0, still);
    Arms(*idle, 0, 10);

    // The first tap already shows: arms up, pumping. Every few taps more they pump higher and faster.
    auto cheer = ArmPump(0.6f * pace, 1.04f, 120, 75);
    auto excited = ArmPump(0.5f * pace, 1.06f, 150, 115);

    // Bouncing in the seat, swaying, arms flung high.
    auto thrilled = Clip(0.36f * pace, true);
    thrilled->AddScaleKey(Body, 0, {1, 1, 1});
    thrilled->AddPositionKey(Body, 0, still);
    thrilled->AddPositionKey(Body, 0.18f * pace, {0, 0.12f, 0});
    thrilled->AddPositionKey(Body, 0.36f * pace, still);
    thrilled->AddRotationKey(Body, 0, engine::Euler(0, 0, -8));
    thrilled->AddRotationKey(Body, 0.18f * pace, engine::Euler(0, 0, 8));
    thrilled->AddRotationKey(Body, 0.36f * pace, engine::Euler(0, 0, -8));
    Arms(*thrilled, 0, 170);
    Arms(*thrilled, 0.18f * pace, 125);
    Arms(*thrilled, 0.36f * pace, 170);

    auto fall = Clip(0.4f * pace, true);
    fall->AddScaleKey(Body, 0, {1, 1, 1});
    fall->AddRotationKey(Body, 0, engine::Euler(-25, 0, 0));
    fall->AddPositionKey(Body, 0, still);
    Arms(*fall, 0, 170);
    Arms(*fall, 0.2f * pace, 120);
    Arms(*fall, 0.4f * pace, 170);

    // Plays once, starting squashed at the same backward lean that "Fall" holds, so the body's
    // tilt carries over. It ends upright with the arms at the idle angle.
    auto land = Clip(0.4f, false);
    land->AddScaleKey(Body, 0, {1.15f, 0.8f, 1.15f});
    land->AddScaleKey(Body, 0.4f, {1, 1, 1});
    land->AddRotationKey(Body, 0, engine::Euler(-25, 0, 0));
    land->AddRotationKey(Body, 0.4f, upright);
    land->AddPositionKey(Body, 0, still);
    Arms(*land, 0, 60);
    Arms(*land, 0.4f, 10);

    // A won level: jumping for joy, arms waving in turn.
    auto celebrate = Clip(0.5f * pace, true);
    celebrate->AddScaleKey(Body, 0, {1.08f, 0.9f, 1.08f});
    // The body is longest at 0.12, on the way up, before the jump peaks at 0.25; it is squashed
    // again by the time it comes down.
    celebrate->AddScaleKey(Body, 0.12f * pace, {0.95f, 1.08f, 0.95f});
    celebrate->AddScaleKey(Body, 0.5f * pace, {1.08f, 0.9f, 1.08f});
    celebrate->AddPositionKey(Body, 0, still);
    celebrate->AddPositionKey(Body, 0.25f * pace, {0, 0.4f, 0});
    celebrate->AddPositionKey(Body, 0.5f * pace, still);
    celebrate->AddRotationKey(Body, 0, upright);
    celebrate->AddRotationKey(ArmL, 0, ArmLeft(165));
    celebrate->AddRotationKey(ArmR, 0, ArmRight(120));
    celebrate->AddRotationKey(ArmL, 0.25f * pace, ArmLeft(120));
    celebrate->AddRotationKey(ArmR, 0.25f * pace, ArmRight(165));
    celebrate->AddRotationKey(ArmL, 0.5f * pace, ArmLeft(165));
    celebrate->AddRotationKey(ArmR, 0.5f * pace, ArmRight(120));

    // A lost level: head down, shoulders sagging, arms hanging.
    auto slump = Clip(0.6f, false);
    slump->AddRotationKey(Body, 0, upright);
    slump->AddRotationKey(Body, 0.6f, engine::Euler(28, 0, 0));
    slump->AddScaleKey(Body, 0, {1, 1, 1});
    slump->AddScaleKey(Body, 0.6f, {1.04f, 0.9f, 1.04f});
    slump->AddPositionKey(Body, 0, still);
    Arms(*slump, 0, 10);
    Arms(*slump, 0.6f, 2);

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Input", engine::ParameterType::Float, 0)
        .AddParameter("Fall", engine::ParameterType::Trigger)
        .AddParameter("HitGround", engine::ParameterType::Trigger)
        .AddParameter(CelebrateTrigger, engine::ParameterType::Trigger)
        .AddParameter(SlumpTrigger, engine::ParameterType::Trigger)
        .AddState("Idle", std::move(idle))
        .AddState("Cheer", std::move(cheer))
        .AddState("Excited", std::move(excited))
        .AddState("Thrilled", std::move(thrilled))
        .AddState("Fall", std::move(fall))
        .AddState("Land", std::move(land))
        .AddState("Celebrate", std::move(celebrate))
        .AddState("Slump", std::move(slump));
    // "Input" is a tenth per tap: the first tap cheers, the fifth excites, the ninth thrills.
    struct Step {
        const char* calmer;
        const char* wilder;
        float from;  // of "Input"
    };
    // Each threshold lies midway between two tenths, so rounding in a sum of tenths cannot change
    // the mood: four taps give 0.4, below 0.45, and five give 0.5, above it.
    const Step steps[] = {{"Idle", "Cheer", 0.05f}, {"Cheer", "Excited", 0.45f}, {"Excited", "Thrilled", 0.85f}};
    for (const Step& step : steps) {
        controller->AddTransition(step.calmer, step.wilder).When("Input", engine::ConditionMode::Greater, step.from);
        // The way back uses the same threshold. Only neighbours are linked, so a jump of "Input"
        // from 0 to 0.9 still passes through "Cheer" and "Excited".
        controller->AddTransition(step.wilder, step.calmer).When("Input", engine::ConditionMode::Less, step.from);
    }
    controller->AddTransition("", "Fall").OnTrigger("Fall");
    controller->AddTransition("", "Land").OnTrigger("HitGround");
    controller->AddTransition("", "Celebrate").OnTrigger(CelebrateTrigger);
    // The "Input" steps name only the four moods from "Idle" to "Thrilled", so "Input" does not
    // lead out of the four states entered by trigger.
    controller->AddTransition("", "Slump").OnTrigger(SlumpTrigger);
    return controller;
}

std::vector<engine::Ref<Npc>> BuildPassengerTemplates(engine::World& world) {
    // Tall, round and a kid.
    constexpr std::size_t KindCount = 3;
    // Each row gives body colour, head colour, height, width and tempo. The differing tempos keep
    // the kinds out of step: their idles last 1.2, about 0.92 and about 0.71 seconds.
    const Kind kinds[KindCount] = {
        {Rgb(40, 90, 200), Rgb(250, 205, 170), 0.95f, 0.42f, 1.0f},
        {Rgb(245, 200, 40), Rgb(140, 90, 60), 0.7f, 0.58f, 1.3f},
        {Rgb(60, 190, 90), Rgb(255, 225, 195), 0.55f, 0.36f, 1.7f},
    };
    // Made once a run, like the ride's: a kind's clips depend on its tempo alone, and every load plays the same.
    static std::array<std::shared_ptr<const engine::AnimatorController>, KindCount> controllers;
    std::vector<engine::Ref<Npc>> templates;
    for (std::size_t i = 0; i < KindCount; ++i) {
        // Only the controllers outlive a call; the templates are made anew in the given world each
        // time.
        if (!controllers[i]) controllers[i] = MakePassengerController(kinds[i].tempo);
        templates.emplace_back(BuildPassenger(world, kinds[i], controllers[i]));
    }
    return templates;
}

}  // namespace scenes
