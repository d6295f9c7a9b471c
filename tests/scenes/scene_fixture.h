// A world for the tests of a built "GameScene": the player's clicks, taps and drags as the headless run feeds
// them, waits in game time, the slingshot game's full launch, and a recorder of the level's ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/core/touch_state.h"
#include "engine/ui/click_button.h"
#include "flow/game_play_manager.h"
#include "tests/world_fixture.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace coaster_test {

// Subscribed to the live level's end, it keeps each result with the game time it came at.
class LevelEndRecorder : public engine::Component {
public:
    struct End {
        bool won;
        float at;
    };
    std::vector<End> ends;

    void Listen() { GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &LevelEndRecorder::Ended); }

private:
    void Ended(bool won) { ends.push_back({won, world().time().time}); }
};

class SceneTest : public WorldTest {
protected:
    float now() const { return world.time().time; }

    // A click on a shown button, as a script's "click NAME", and its frame.
    void Click(std::string_view name) {
        const auto clicked = engine::ClickButton(world, name);
        ASSERT_TRUE(clicked.ok()) << clicked.error();
        Frame();
    }

    // A tap low on the screen, where no button is: the ride's speed-up.
    void Tap() {
        Frame([](engine::TouchState& t) { t.Press(0, {540, 1200}); });
        Frame([](engine::TouchState& t) { t.Release(0); });
    }

    // A finger pressed at `from` moves steadily by `delta` over `frames` frames; false leaves it down.
    void Drag(glm::vec2 from, glm::vec2 delta, int frames, bool lift = true) {
        Frame([&](engine::TouchState& t) { t.Press(0, from); });
        for (int i = 1; i <= frames; ++i) {
            const glm::vec2 at = from + delta * (static_cast<float>(i) / static_cast<float>(frames));
            Frame([&](engine::TouchState& t) { t.Move(0, at); });
        }
        if (lift) Frame([](engine::TouchState& t) { t.Release(0); });
    }

    // Steps frames until `done` holds or `seconds` of game time have passed; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float until = now() + seconds;
        while (!done()) {
            if (now() >= until) return false;
            Frame();
        }
        return true;
    }
    void RunFor(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // The slingshot's full pull: from (540, 1300) straight down the screen, 20 pixels a frame for 30 frames (past
    // the 576 pixels of a full pull), then lifted.
    void PullFully() {
        Frame([](engine::TouchState& t) { t.Press(0, {540, 1300}); });
        for (int i = 1; i <= 30; ++i) {
            Frame([i](engine::TouchState& t) { t.Move(0, {540, 1300 - 20.0f * static_cast<float>(i)}); });
        }
        Frame([](engine::TouchState& t) { t.Release(0); });
    }

    // The slingshot game's good launch: the level starts, the full pull, 150 frames for the glide onto the road
    // and the ride's first second, then `taps` taps 10 frames apart.
    void LaunchAndTap(int taps) {
        GamePlayManager::Instance->GameStarted();
        Frame();
        PullFully();
        for (int i = 0; i < 150; ++i) Frame();
        for (int i = 0; i < taps; ++i) {
            Tap();
            for (int k = 0; k < 10; ++k) Frame();
        }
    }
};

}  // namespace coaster_test
