// The two seconds between a level's end and its end page: a win bursts confetti before the camera and sets the
// passengers jumping for joy; a loss slumps them and mutes the picture under a grey shade.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class Image;
class ParticleSystem;
class Transform;
class World;
}  // namespace engine

namespace scenes {

// The passengers' animator triggers at the level's end.
inline constexpr const char* CelebrateTrigger = "Celebrate";
inline constexpr const char* SlumpTrigger = "Slump";

class Celebration : public engine::Component {
public:
    enum class Mood { Waiting, Won, Lost };

    engine::Ref<engine::Transform> Confetti;                       // moved before the camera at a win
    std::vector<engine::Ref<engine::ParticleSystem>> Emitters;     // under Confetti; silent until a win
    engine::Ref<engine::Image> Shade;                              // inactive until a loss fades it in
    float ConfettiRate = 160;  // pieces a second from each emitter, during the burst
    float BurstSeconds = 0.5f;
    float ShadeAlpha = 0.45f;
    float ShadeSeconds = 0.8f;

    Mood mood() const { return moodNow; }

protected:
    void Start() override;

private:
    void LevelEnd(bool won);
    void Win();
    void Lose();
    // Every live passenger in the scene gets the trigger.
    void CuePassengers(const char* trigger);
    engine::Routine Burst();

    Mood moodNow = Mood::Waiting;
    engine::MissingReference missing;
};

// The confetti emitters, the shade on its own canvas under the pages, and the Celebration listening for the
// level's end; needs the scene's GamePlayManager.
Celebration& BuildCelebration(engine::World& world);

}  // namespace scenes
