// The sound and music switches beside the vibration switch: shown with it, each switching its own setting, kept
// under keys of their own in the player data, handed to the mixer, and applied again when the next level loads.
#include "engine/core/world.h"
#include "engine/platform/audio.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "scenes/game_scene.h"
#include "scenes/shared/sound_settings.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Presses the switches in the loaded scene and compares three places that must agree: the label on
// the page, the state of a real mixer and the value in the player preferences. The fixture binds
// its own mixer, without clips, and captures the trace, from which the written keys are read. One
// test goes from a press to the stored value, the other from a stored value through a scene load
// to the mixer.
class SoundSwitchesTest : public coaster_test::SceneTest {
protected:
    SoundSwitchesTest() { scenes::RegisterGameScene(world, "sling"); }

    // By its path under the canvas's safe area.
    engine::SceneObject& Ui(std::string_view path) const {
        const engine::Transform* found = world.Find("Screens")->transform().Find("SafeArea/" + std::string(path));
        if (!found) throw std::runtime_error("no " + std::string(path) + " on the screens");
        return found->sceneObject();
    }
    const std::string& Label(std::string_view path) const { return Ui(path).GetComponent<engine::Text>()->text; }

    // Keeps the order of the writes and any repeats, so a comparison with the full list also shows
    // a key written twice.
    std::vector<std::string> KeysWritten() const {
        std::vector<std::string> keys;
        for (const auto& line : trace.Lines("prefs")) keys.push_back(line.value("key", ""));
        return keys;
    }

    engine::AudioMixer mixer{std::vector<engine::SoundClip>{}};
    // Declared after the mixer it refers to: members are destroyed in reverse order, so the
    // binding ends first.
    engine::Audio::Binding binding{mixer};
    coaster_test::TraceCapture trace;
};

// Both switches are children of the vibration button, which is why opening the settings shows all
// three at once.
constexpr const char* Sound = "UIGameStart/VibrationButton/SoundButton";
constexpr const char* Music = "UIGameStart/VibrationButton/MusicButton";

TEST_F(SoundSwitchesTest, TheSwitchesShowWithVibrationAndKeepTheirOwnKeys) {
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    EXPECT_FALSE(Ui(Sound).activeInHierarchy()) << "until the settings are opened";
    Click("SettingsButton");
    ASSERT_TRUE(Ui(Sound).activeInHierarchy());
    ASSERT_TRUE(Ui(Music).activeInHierarchy());
    EXPECT_EQ(Label(std::string(Sound) + "/SoundButtonLabel"), "SOUND ON");
    EXPECT_EQ(Label(std::string(Music) + "/MusicButtonLabel"), "MUSIC ON");

    Click("SoundButton");
    EXPECT_FALSE(mixer.soundOn());
    EXPECT_TRUE(mixer.musicOn());
    EXPECT_EQ(Label(std::string(Sound) + "/SoundButtonLabel"), "SOUND OFF");
    Click("MusicButton");
    EXPECT_FALSE(mixer.musicOn());
    EXPECT_EQ(Label(std::string(Music) + "/MusicButtonLabel"), "MUSIC OFF");
    EXPECT_TRUE(DataManager::Vibration()) << "vibration is its own switch";
    // Two presses give exactly two writes, so neither switch touches the other's key or the
    // vibration setting's.
    EXPECT_EQ(KeysWritten(), (std::vector<std::string>{"SoundOn", "MusicOn"}));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOn", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicOn", -1), 0);

    Click("SoundButton");
    EXPECT_TRUE(mixer.soundOn());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOn", -1), 1);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
}

TEST_F(SoundSwitchesTest, TheStoredSwitchesReachTheMixerWhenALevelLoads) {
    // The order matters: the setting is stored as off first, then the mixer is forced on. Music
    // that is off after the load can then only have come from the stored value.
    scenes::SoundSettings::SetMusicOn(false);
    mixer.SetMusicOn(true);  // as a fresh mixer at start-up
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    EXPECT_FALSE(mixer.musicOn());
    // Nothing was stored for sound in this test, and a missing setting counts as on.
    EXPECT_TRUE(mixer.soundOn());
    // Any stored value but 0 reads as on.
    engine::PlayerPrefs::SetInt("MusicOn", 7);
    EXPECT_TRUE(scenes::SoundSettings::MusicOn());
}

}  // namespace
