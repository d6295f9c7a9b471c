/*
 * Runs particle emitters in a world frame by frame and checks how many particles they launch, how
 * long these live, where they fly and when they vanish. A test makes its emitters through the
 * fixture, changes their public settings, runs frames, then reads particles, counts and capacity.
 * Expected figures are rate times time, with a frame worth a sixtieth of a second, and the
 * tolerances take up a particle more or less at the edges.
 */
#include "engine/anim/animator_runner.h"
#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

#include "tests/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public coaster_test::WorldTest {
protected:
    // Rate and lifetime are set before a frame runs, so no particle is launched with the defaults.
    // The world owns the emitter, and the reference ends with its scene object.
    ParticleSystem& Emitter(float rate, float lifetime, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject("SpeedParticle", parent);
        ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
        emitter.emissionRate = rate;
        emitter.startLifetime = lifetime;
        return emitter;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

TEST_F(ParticleSystemTest, EmitsAboutRateTimesTimeWhileActive) {
    ParticleSystem& emitter = Emitter(50, 10);
    Frames(120);
    EXPECT_NEAR(static_cast<double>(emitter.emittedCount()), 100, 1);
    // The run lasts 2 s and a particle 10 s, so none has expired and the live count equals the
    // emitted one.
    EXPECT_EQ(emitter.particles().size(), emitter.emittedCount());
    for (const ParticleSystem::Particle& particle : emitter.particles()) {
        EXPECT_GE(emitter.AgeOf(particle), 0);
        EXPECT_LE(emitter.AgeOf(particle), 2.0f + 1e-4f);
        EXPECT_EQ(particle.size, emitter.startSize);
    }
}

TEST_F(ParticleSystemTest, LifetimeBoundsTheLiveParticlesInABufferThatDoesNotGrow) {
    ParticleSystem& emitter = Emitter(60, 0.5f);
    Frame();
    // Read after a first frame, when the buffer has its size: 60 a second living 0.5 s need room
    // for 30.
    const std::size_t capacity = emitter.capacity();
    EXPECT_GE(capacity, 30u);
    // Makes 181 frames in all, about six lifetimes, so the places of expired particles must be
    // used again for the capacity to hold.
    Frames(180);
    EXPECT_EQ(emitter.capacity(), capacity);
    EXPECT_NEAR(static_cast<double>(emitter.particles().size()), 30, 1.5);
    EXPECT_NEAR(static_cast<double>(emitter.emittedCount()), 181, 1.5);
    for (const ParticleSystem::Particle& particle : emitter.particles()) EXPECT_LT(emitter.AgeOf(particle), 0.5f);
}

TEST_F(ParticleSystemTest, ARoomyReserveKeepsTheBufferAsARateRisesWithinIt) {
    ParticleSystem& emitter = Emitter(10, 0.5f);
    // Ten a second living 0.5 s need only 5 places, so a capacity of 200 can come from this call
    // alone.
    emitter.Reserve(200);
    Frame();
    EXPECT_EQ(emitter.capacity(), 200u);
    emitter.emissionRate = 300;  // 150 live at most: within the room made
    Frames(60);
    EXPECT_EQ(emitter.capacity(), 200u);
    EXPECT_NEAR(static_cast<double>(emitter.particles().size()), 150, 2);
    emitter.Reserve(50);
    EXPECT_EQ(emitter.capacity(), 200u) << "a smaller reserve shrinks nothing";
}

// A scene load destroys the bursts and makes them again: the new emitter takes the old one's room, with none of
// its particles, and an emitter asking for another size gets room of its own.
TEST_F(ParticleSystemTest, TheRoomOfADestroyedEmitterServesTheNextOneReservingAsMuch) {
    ParticleSystem& first = Emitter(300, 1);
    first.Reserve(400);
    Frames(30);
    ASSERT_FALSE(first.particles().empty());
    const ParticleSystem::Particle* const room = first.particles().data();
    world.Destroy(first.sceneObject());
    Frame();

    // Reserves another size before `next` does, so room handed out without regard to size would
    // end up here.
    ParticleSystem& other = Emitter(0, 1);
    other.Reserve(100);
    ParticleSystem& next = Emitter(0, 1);
    next.Reserve(400);
    EXPECT_EQ(next.capacity(), 400u);
    EXPECT_EQ(other.capacity(), 100u);
    // A fresh buffer could have the same capacity; the address is what ties this one to the old
    // room.
    EXPECT_EQ(next.particles().data(), room);
    Frame();
    EXPECT_TRUE(next.particles().empty()) << "the room comes without the old emitter's particles";
    next.emissionRate = 60;
    Frames(30);
    EXPECT_NEAR(static_cast<double>(next.emittedCount()), 30, 1.5);
    for (const ParticleSystem::Particle& particle : next.particles()) EXPECT_LT(next.AgeOf(particle), 0.5f + 1e-4f);
}

TEST_F(ParticleSystemTest, StopsAndClearsWithItsSceneObjectAndPlaysAgainWhenActivated) {
    engine::SceneObject& wagon = world.CreateObject("Wagon");
    ParticleSystem& emitter = Emitter(30, 5, &wagon.transform());
    emitter.sceneObject().SetActive(false);  // the game's effect starts deactivated
    Frames(30);
    EXPECT_EQ(emitter.emittedCount(), 0u);

    emitter.sceneObject().SetActive(true);
    Frames(60);
    // One active second at 30 gives 30; making up for the inactive half second would give 45.
    EXPECT_NEAR(static_cast<double>(emitter.emittedCount()), 30, 1);
    EXPECT_TRUE(emitter.isPlaying());

    wagon.SetActive(false);  // a parent going inactive stops it too
    // No frame runs in between, so the particles must be gone as soon as the parent is switched
    // off.
    EXPECT_TRUE(emitter.particles().empty());
    const std::uint64_t before = emitter.emittedCount();
    Frames(30);
    EXPECT_EQ(emitter.emittedCount(), before);
    EXPECT_FALSE(emitter.isPlaying());

    wagon.SetActive(true);
    Frames(30);
    EXPECT_NEAR(static_cast<double>(emitter.emittedCount()), 15, 1) << "counted afresh from the new start";

    emitter.SetEnabled(false);
    EXPECT_TRUE(emitter.particles().empty());
    Frames(10);
    EXPECT_TRUE(emitter.particles().empty());
}

TEST_F(ParticleSystemTest, StartSpeedAndDirectionFollowTheEmitterAsTheyAreNow) {
    ParticleSystem& emitter = Emitter(60, 10);
    // Without a spread each launch goes straight along the emitter's facing, which leaves speed as
    // the one thing that varies.
    emitter.coneAngle = 0;
    emitter.startSpeed = 5;
    emitter.transform().SetPositionAndRotation({1, 2, 3}, engine::Euler(0, 90, 0));  // facing +x
    Frames(30);
    // The 10 s lifetime keeps these slow particles flying to the end, so the rest of the final
    // count was launched at the new speed.
    const std::size_t slow = emitter.particles().size();
    emitter.startSpeed = 50;  // raised by a tap: new particles only
    Frames(30);
    int fast = 0;
    for (const ParticleSystem::Particle& particle : emitter.particles()) {
        const float speed = glm::length(particle.velocity);
        EXPECT_TRUE(std::abs(speed - 5) < 1e-3f || std::abs(speed - 50) < 1e-3f) << speed;
        fast += speed > 10 ? 1 : 0;
        EXPECT_NEAR(particle.velocity.y, 0, 1e-3f);
        EXPECT_GT(particle.velocity.x, 0);
        EXPECT_NEAR(emitter.PositionOf(particle).z, 3, 1e-3f);
    }
    EXPECT_EQ(static_cast<std::size_t>(fast), emitter.particles().size() - slow);
}

// Flights follow from the launch: a straight jet upwards under gravity is a parabola of launch speed and age.
TEST_F(ParticleSystemTest, AParticleFliesFromItsLaunchUnderTheEmittersGravity) {
    ParticleSystem& emitter = Emitter(30, 10);
    emitter.coneAngle = 0;
    emitter.startSpeed = 8;
    emitter.gravityModifier = 2;
    emitter.transform().SetPositionAndRotation({1, 2, 3}, engine::Euler(-90, 0, 0));  // +z up
    Frames(90);
    ASSERT_GT(emitter.particles().size(), 40u);
    for (const ParticleSystem::Particle& particle : emitter.particles()) {
        const float age = emitter.AgeOf(particle);
        const glm::vec3 at = emitter.PositionOf(particle);
        EXPECT_NEAR(at.x, 1, 1e-3f);
        EXPECT_NEAR(at.z, 3, 1e-3f);
        // Height is 2 + 8t - g * t * t / 2 with g doubled by the modifier, so the half cancels: at
        // an age of 1 s it is 2 + 8 - 9.81 = 0.19.
        EXPECT_NEAR(at.y, 2 + 8 * age - 9.81f * age * age, 1e-3f) << age;
    }
}

// A lifetime lowered while older particles still fly: each particle lives its own, the short ones going first.
TEST_F(ParticleSystemTest, EachParticleLivesItsOwnLifetime) {
    ParticleSystem& emitter = Emitter(60, 2);
    Frames(30);
    // Holds for later launches only. The next 0.5 s launches 30 short-lived particles, of which
    // the last 0.25 s' worth, 60 * 0.25 = 15, still flies.
    emitter.startLifetime = 0.25f;
    Frames(30);
    std::size_t shortLived = 0;
    for (const ParticleSystem::Particle& particle : emitter.particles()) {
        EXPECT_LT(emitter.AgeOf(particle), particle.lifetime);
        shortLived += particle.lifetime < 1 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(shortLived), 15, 1.5) << "a quarter second's worth of the short-lived";
    EXPECT_NEAR(static_cast<double>(emitter.particles().size() - shortLived), 30, 1.5) << "the long-lived all still fly";
    // The last long-lived particle left at about 0.5 s, so its 2 s are used up at 2.5 s as well.
    Frames(90);  // the first long-lived ones are 2.5 s old
    for (const ParticleSystem::Particle& particle : emitter.particles()) EXPECT_LT(particle.lifetime, 1);
    EXPECT_NEAR(static_cast<double>(emitter.particles().size()), 15, 1.5);
}

TEST_F(ParticleSystemTest, TheConeBoundsTheDirections) {
    ParticleSystem& emitter = Emitter(200, 10);
    emitter.coneAngle = 30;
    Frames(60);
    ASSERT_GT(emitter.particles().size(), 150u);
    float widest = 0;
    for (const ParticleSystem::Particle& particle : emitter.particles()) {
        const glm::vec3 direction = glm::normalize(particle.velocity);
        // The emitter is unrotated, so the angle is measured from +z. Rounding can push z just
        // past 1, where acos gives NaN; std::max would then keep the old value and hide that
        // sample, hence the clamp.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(direction.z, -1.0f, 1.0f))));
    }
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 20) << "the directions spread over the cone";
}

TEST_F(ParticleSystemTest, ItsRandomnessLeavesTheGameplaySequenceAlone) {
    Emitter(100, 1);
    Frames(30);
    // Runs the same 30 frames without an emitter. Had the roughly 50 launches drawn from the
    // world's generator, its next values would differ from this world's.
    engine::World plain;
    for (int i = 0; i < 30; ++i) plain.Frame(FrameTime);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(world.random().Value(), plain.random().Value());
}

TEST_F(ParticleSystemTest, TheRendererSeesOnlyEmittersThatShowParticles) {
    ParticleSystem& shown = Emitter(30, 1);
    ParticleSystem& hidden = Emitter(30, 1);
    ParticleSystem& idle = Emitter(0, 1);
    hidden.sceneObject().SetActive(false);
    Frames(10);
    std::vector<const ParticleSystem*> visible;
    world.service<engine::AnimatorRunner>().CollectVisibleEmitters(visible);
    EXPECT_EQ(visible, (std::vector<const ParticleSystem*>{&shown}));
    world.Destroy(shown.sceneObject());
    // The vector still holds the pointer from the first call, so the call must replace the old
    // contents, and a destroyed emitter must drop out before another frame runs.
    world.service<engine::AnimatorRunner>().CollectVisibleEmitters(visible);
    EXPECT_TRUE(visible.empty());
    EXPECT_EQ(idle.emittedCount(), 0u);
}

TEST_F(ParticleSystemTest, AClonedEmitterStartsEmptyWithTheSameSettings) {
    ParticleSystem& original = Emitter(40, 2);
    original.startSpeed = 12;
    Frames(30);
    ParticleSystem& copy = world.Clone(original);
    EXPECT_TRUE(copy.particles().empty());
    EXPECT_EQ(copy.startSpeed, 12);
    Frames(30);
    // Half a second at 40 gives 20; a count taken over from the original would make it 40.
    EXPECT_NEAR(static_cast<double>(copy.emittedCount()), 20, 1);
}

}  // namespace
