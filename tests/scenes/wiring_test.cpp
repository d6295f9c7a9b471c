// The scene's wiring components: a coin per knocked prop, a glide coin for a won level, the ride's haptics.
#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "flow/game_menu_handler.h"
#include "flow/haptic_manager.h"
#include "ride/wagon_fall_down.h"
#include "scenes/shared/coin_on_knock.h"
#include "scenes/game_scene.h"
#include "scenes/shared/level_reward.h"
#include "scenes/sling/ride_haptics.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/ride/ride_fixture.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;

// A HUD that can pay both coins: a screen canvas, the HUD widget, both coin templates and both targets.
GameMenuHandler& MakeHud(engine::World& world) {
    // The canvas comes first because the HUD object and the labels take its transform as their
    // parent. The world owns everything made here, so the returned reference is good only while
    // the world and the HUD object live.
    engine::SceneObject& canvas = world.CreateObject("TestCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::SceneObject& hudObject = world.CreateObject("TestHud", &canvas.transform());
    hudObject.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
    GameMenuHandler& hud = hudObject.AddComponent<GameMenuHandler>();
    // The labels hang from the canvas and not from the HUD object. CoinsMade counts the HUD's
    // active children, so a label placed under the HUD would be counted as a coin.
    for (engine::Ref<engine::Text>* label : {&hud.currentLevel, &hud.nextLevel, &hud.currencyText}) {
        engine::SceneObject& object = world.CreateObject("Label", &canvas.transform());
        object.AddComponent<engine::RectTransform>();
        *label = engine::Ref<engine::Text>(object.AddComponent<engine::Text>());
    }

    engine::SceneObject& popCoin = world.CreateTemplate("PopCoin");
    // The coin needs a RectTransform because the tests read the anchored position of the coins
    // made from this template.
    popCoin.AddComponent<engine::RectTransform>().SetSizeDelta({80, 80});
    popCoin.AddComponent<engine::Image>();
    hud.CoinTemplate = ObjectRef(popCoin);
    engine::SceneObject& popTarget = world.CreateObject("CoinFinalPos", &canvas.transform());
    popTarget.AddComponent<engine::RectTransform>().SetAnchoredPosition({400, 900});
    hud.CoinFinalPos = engine::Ref<engine::Transform>(popTarget.transform());

    // Two pairs of fields differ by little more than case: CoinTemplate goes with CoinFinalPos,
    // coinTemplate with coinEndPos. Mixing them up still compiles, since both templates are
    // ObjectRef and both targets are Transform references.
    hud.coinTemplate = ObjectRef(world.CreateTemplate("GlideCoin"));
    engine::SceneObject& glideTarget = world.CreateObject("CoinEndPos", &canvas.transform());
    glideTarget.transform().SetPosition({300, 800, 0});
    hud.coinEndPos = engine::Ref<engine::Transform>(glideTarget.transform());
    return hud;
}

// Gives a test the prop's side of a trigger enter without a physics step.
class KnockProbe : public CoinOnKnock {
public:
    using CoinOnKnock::OnTriggerEnter;
};

// Adds a HUD to the ride fixture. Tests drive it by stepping frames or by calling a component's
// handler directly, then read the result from the HUD's children, the static currency count or the
// captured trace.
class WiringTest : public ridetest::RideTest {
protected:
    // The base class is constructed before the hud member, so its world already exists when
    // MakeHud fills it.
    WiringTest() : hud(MakeHud(world)) {}

    // Coins are the HUD's only children, those not flying hidden for the next ones.
    int CoinsMade() const {
        // An inactive child adds 0, so this is a snapshot and not a total: the number drops again
        // when a coin is hidden. Tests therefore read it right after a knock, or compare it before
        // and after one.
        int flying = 0;
        for (int i = 0; i < hud.transform().childCount(); ++i) {
            flying += hud.transform().GetChild(i).sceneObject().activeSelf() ? 1 : 0;
        }
        return flying;
    }

    // Returns the names in the order they were traced since the capture began, so counts taken
    // from it add up over a whole test. A line without the "haptic" key gives an empty name
    // instead of throwing.
    std::vector<std::string> Haptics() const {
        std::vector<std::string> names;
        for (const auto& line : trace.Lines("haptic")) names.push_back(line.value("haptic", ""));
        return names;
    }

    // A kinematic crate tagged "CrashableObjects" with a solid box, like the slingshot game's.
    engine::SceneObject& Crate(glm::vec3 at, const std::string& name = "Crate") {
        engine::SceneObject& crate = world.CreateObject(name);
        crate.SetTag("CrashableObjects");
        crate.transform().SetPosition(at);
        crate.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
        // The body starts kinematic so that a later isKinematic() of false proves a knock. The
        // crate is complete with tag, collider and body before a caller adds CoinOnKnock to it.
        crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return crate;
    }

    GameMenuHandler& hud;
};

// ---- CoinOnKnock

TEST_F(WiringTest, TheFallingWagonsSensorKnocksACrateOnceAndPaysOneCoinFromWhereItStood) {
    engine::SceneObject& crate = Crate({1, 0, 5});
    CoinOnKnock& coin = crate.AddComponent<CoinOnKnock>();
    coin.Hud = engine::Ref<GameMenuHandler>(hud);

    // The falling wagon as the road's end leaves it: body dynamic, box and crash sensor on, dropping onto the crate.
    engine::SceneObject* wagon = nullptr;
    {
        engine::World::Batch batch(world);
        wagon = &world.CreateObject("FallingWagon");
        // The sensor has to arrive before the solid box. The crate's top is at y 0.5; the sphere's
        // lowest point starts at 3 - 0.8 = 2.2 and has 1.7 to fall, while the box's underside
        // starts at 2.75 and has 2.25 to fall.
        wagon->transform().SetPosition({1, 3, 5});
        wagon->AddComponent<engine::Rigidbody>();
        wagon->AddComponent<engine::BoxCollider>().size = {1, 0.5f, 1};
        auto& sensor = wagon->AddComponent<engine::SphereCollider>();
        sensor.isTrigger = true;
        sensor.radius = 0.8f;
        wagon->AddComponent<WagonFallDown>();
    }
    // The casts give the braced list one element type; pointers to two different collider classes
    // would not deduce to one. Enabling both here makes the drop independent of the state they
    // were left in while the wagon was put together.
    for (engine::Collider* c : {static_cast<engine::Collider*>(wagon->GetComponent<engine::BoxCollider>()),
                                static_cast<engine::Collider*>(wagon->GetComponent<engine::SphereCollider>())}) {
        c->SetEnabled(true);
    }

    Frame();
    // Currency is read through a static call and need not start at zero, so the test keeps the
    // value from before the knock and checks the difference.
    const int startCurrency = DataManager::Currency();
    // The guard allows at most 119 frames, so a sensor that misses the crate ends in the assertion
    // below and not in an endless loop.
    int guard = 0;
    while (!coin.knocked() && ++guard < 120) Frame();
    ASSERT_TRUE(coin.knocked()) << "the sensor never entered the crate";
    // No frame runs between the end of the loop and this check, so the crate has to turn dynamic
    // in the same frame that sets knocked().
    EXPECT_FALSE(crate.GetComponent<engine::Rigidbody>()->isKinematic()) << "knocked in the same step";
    EXPECT_EQ(CoinsMade(), 1);

    Seconds(2);  // the wagon and the crate tumble and touch again
    // A difference of exactly 1 covers both sides: the coin's value has arrived within the two
    // seconds, and the later contacts added nothing.
    EXPECT_EQ(DataManager::Currency(), startCurrency + 1);
}

// The handler is called directly, so the outcome depends on whose collider is passed in. The kick
// player's case puts the sensor on a child, which means the owner has to be found from above the
// collider's own object.
TEST_F(WiringTest, OnlyThePlayersBodyKnocksForACoin) {
    struct Case {
        const char* knocker;
        std::function<engine::Collider&(engine::World&)> make;
        bool pays;
    };
    // The explicit return type matters: without it the lambda would deduce a plain SphereCollider
    // and return a copy instead of the component in the world.
    const auto sensorOn = [](engine::SceneObject& object) -> engine::Collider& {
        auto& sensor = object.AddComponent<engine::SphereCollider>();
        sensor.isTrigger = true;
        return sensor;
    };
    const std::vector<Case> cases = {
        {"the falling wagon's sensor", [&](engine::World& w) -> engine::Collider& {
             engine::SceneObject& wagon = w.CreateObject("Wagon");
             wagon.AddComponent<engine::Rigidbody>();
             engine::Collider& sensor = sensorOn(wagon);
             wagon.AddComponent<WagonFallDown>();
             sensor.SetEnabled(true);
             return sensor;
         }, true},
        {"the kick player's sensor on a child of its body", [&](engine::World& w) -> engine::Collider& {
             engine::SceneObject& player = w.CreateObject("Player");
             player.AddComponent<engine::Rigidbody>();
             player.AddComponent<FallPlayer>();
             return sensorOn(w.CreateObject("Sensor", &player.transform()));
         }, true},
        {"the AI rival", [&](engine::World& w) -> engine::Collider& {
             engine::SceneObject& rival = w.CreateObject("Rival");
             rival.AddComponent<engine::Rigidbody>();
             rival.AddComponent<AICharacter>();
             return sensorOn(rival);
         }, false},
        {"a thrown passenger", [&](engine::World& w) -> engine::Collider& {
             engine::SceneObject& passenger = w.CreateObject("Passenger");
             passenger.AddComponent<engine::Rigidbody>();
             return passenger.AddComponent<engine::BoxCollider>();
         }, false},
        {"a static prop", [&](engine::World& w) -> engine::Collider& {
             return w.CreateObject("Static").AddComponent<engine::BoxCollider>();
         }, false},
    };
    engine::Log::Quiet quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knocker);
        // The crates of all cases share this spot and stay in the world. That does no harm,
        // because the loop runs no frame and so no physics step in which they could touch.
        const glm::vec3 stands{2, 1, 5};
        KnockProbe& probe = Crate(stands).AddComponent<KnockProbe>();
        probe.Hud = engine::Ref<GameMenuHandler>(hud);
        engine::Collider& knocker = c.make(world);
        // Coins from earlier cases are still flying, as no time passes in this loop. The second
        // paying case goes from 1 to 2 and the three others stay at 2, so only the difference says
        // anything about the current case.
        const int before = CoinsMade();
        probe.OnTriggerEnter(knocker);
        // The second enter by the same knocker checks the once-only rule: the difference below
        // must still be 1, not 2.
        probe.OnTriggerEnter(knocker);
        EXPECT_EQ(probe.knocked(), c.pays);
        ASSERT_EQ(CoinsMade() - before, c.pays ? 1 : 0);
        // A case that pays nothing has to stop here, since the HUD's last child would be a coin
        // from an earlier case.
        if (!c.pays) continue;
        // The coin pops up over the prop: the prop's screen point, measured from the canvas centre.
        const glm::vec3 viewport = world.mainCamera()->WorldToViewportPoint(stands);
        const engine::Transform& coin = hud.transform().GetChild(hud.transform().childCount() - 1);
        const glm::vec2 anchored = coin.sceneObject().GetComponent<engine::RectTransform>()->anchoredPosition();
        // Viewport coordinates run from 0 to 1 and anchored ones from the centre of a 1080 by 1920
        // canvas. A viewport x of 0.5 gives 0 and 0.75 gives 810 - 540 = 270; a y of 0.75 gives
        // 1440 - 960 = 480.
        EXPECT_NEAR(anchored.x, 1080 * viewport.x - 540, 1e-2f);
        EXPECT_NEAR(anchored.y, 1920 * viewport.y - 960, 1e-2f);
        EXPECT_GT(anchored.x, 0) << "right of the centre, where the prop stands";
    }
}

TEST_F(WiringTest, APropKnockedOutOfViewPopsItsCoinJustInsideTheScreen) {
    const engine::Camera& camera = *world.mainCamera();
    // The positions are built from the camera's own axes, so they stay out of view however the
    // fixture places and turns the camera.
    const engine::Transform& eye = camera.transform();
    struct Case {
        const char* where;
        glm::vec3 at;
    };
    const Case cases[] = {
        {"behind the camera", eye.position() - eye.forward() * 6.0f},
        {"far off to the right", eye.position() + eye.forward() * 5.0f + eye.right() * 40.0f},
        {"high above the view", eye.position() + eye.forward() * 5.0f + eye.up() * 60.0f},
    };
    // One wagon serves the three cases. Each case makes its own crate, because a prop that has
    // been knocked pays no second coin.
    engine::SceneObject& wagon = world.CreateObject("Wagon");
    wagon.AddComponent<engine::Rigidbody>();
    auto& sensor = wagon.AddComponent<engine::SphereCollider>();
    sensor.isTrigger = true;
    wagon.AddComponent<WagonFallDown>();
    sensor.SetEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        KnockProbe& probe = Crate(c.at).AddComponent<KnockProbe>();
        probe.Hud = engine::Ref<GameMenuHandler>(hud);
        probe.OnTriggerEnter(sensor);
        ASSERT_TRUE(probe.knocked());
        const engine::Transform& coin = hud.transform().GetChild(hud.transform().childCount() - 1);
        const glm::vec2 anchored = coin.sceneObject().GetComponent<engine::RectTransform>()->anchoredPosition();
        // The limits are 85% of the half extents: 540 * 0.85 = 459 across and 960 * 0.85 = 816 up
        // or down. A NaN from the projection would fail here too, since it compares false with any
        // number.
        EXPECT_LE(std::abs(anchored.x), 540 * 0.85f);
        EXPECT_LE(std::abs(anchored.y), 960 * 0.85f);
    }
}

// The two faults differ in outcome: without a HUD the prop still counts as knocked and just pays
// nothing, while with the wrong tag it is not knocked at all. Each prop gets two enters, so a
// message logged per contact would appear twice.
TEST_F(WiringTest, AKnockWithoutHudOrOnAnUntaggedPropIsLoggedOnceWithTheName) {
    engine::Log::Quiet quiet;
    engine::SceneObject& wagon = world.CreateObject("Wagon");
    wagon.AddComponent<engine::Rigidbody>();
    engine::Collider& sensor = wagon.AddComponent<engine::SphereCollider>();
    wagon.AddComponent<WagonFallDown>();

    KnockProbe& noHud = Crate({0, 0, 0}, "CrateWithoutHud").AddComponent<KnockProbe>();
    noHud.OnTriggerEnter(sensor);
    noHud.OnTriggerEnter(sensor);
    EXPECT_TRUE(noHud.knocked());

    engine::SceneObject& untagged = Crate({0, 0, 3}, "UntaggedCrate");
    // Crate has already set the tag the knock needs, so it is replaced here, before the component
    // is added.
    untagged.SetTag("");
    KnockProbe& wrongTag = untagged.AddComponent<KnockProbe>();
    wrongTag.Hud = engine::Ref<GameMenuHandler>(hud);
    wrongTag.OnTriggerEnter(sensor);
    wrongTag.OnTriggerEnter(sensor);
    EXPECT_FALSE(wrongTag.knocked()) << "the wagon never knocks an untagged prop";

    EXPECT_EQ(CoinsMade(), 0);
    // Messages from other components are filtered out, so the comparison holds just the two from
    // CoinOnKnock, in the order in which the props were hit.
    std::vector<std::string> mine;
    for (const std::string& text : trace.ErrorTexts()) {
        if (text.find("CoinOnKnock") != std::string::npos) mine.push_back(text);
    }
    EXPECT_EQ(mine, (std::vector<std::string>{
                        "CrateWithoutHud: CoinOnKnock has no Hud; the knock pays no coin",
                        "UntaggedCrate: CoinOnKnock is on an object not tagged CrashableObjects; nothing knocks it"}));
}

// ---- LevelReward

TEST_F(WiringTest, AWonLevelPaysTenCoinsBeforeTheEndPageAndALostOneNothing) {
    // Both outcomes run in the same world, one after the other, so each pass has to clear away its
    // own reward before the next begins.
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "failed");
        LevelReward& reward = world.CreateObject("LevelReward").AddComponent<LevelReward>();
        reward.Hud = engine::Ref<GameMenuHandler>(hud);
        Frame();  // subscribes
        const int before = DataManager::Currency();
        if (completed) {
            gamePlay->LevelCompleted();
        } else {
            gamePlay->LevelFailed();
        }
        // The two extra frames give slack for payments due at exactly one second. The total must
        // be complete here: ten more than before for a win, unchanged for a loss.
        Seconds(1.0f + 2 * FrameTime);
        EXPECT_EQ(DataManager::Currency(), before + (completed ? 10 : 0)) << "a second before the end page's 2 s";
        // Left alive, the first reward would still be listening when the second pass ends its
        // level. The further 1.5 s bring the pass to about 2.5 s, past the end page's 2 s.
        world.Destroy(reward.sceneObject());
        Seconds(1.5f);
    }
}

TEST_F(WiringTest, LevelRewardWithoutHudOrControllerIsLoggedOnce) {
    engine::Log::Quiet quiet;
    world.CreateObject("RewardWithoutHud").AddComponent<LevelReward>();
    Frame();
    // The loss comes before the wins because the check after it needs an empty error list. The
    // second win then shows that the message is not repeated.
    gamePlay->LevelFailed();
    EXPECT_TRUE(trace.ErrorTexts().empty()) << "a loss needs no HUD";
    gamePlay->LevelCompleted();
    gamePlay->LevelCompleted();

    // The controller must be gone before the second reward looks for it in its first frame. The
    // gamePlay member must not be used after this line.
    world.Destroy(gamePlay->sceneObject());
    world.CreateObject("RewardWithoutController").AddComponent<LevelReward>();
    Frame();
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{
                                      "RewardWithoutHud: LevelReward has no Hud; the win pays no coin",
                                      "RewardWithoutController: LevelReward has no GamePlayManager in the scene"}));
}

// ---- RideHaptics

class RideHapticsTest : public WiringTest {
protected:
    // A method and not a constructor, so that a test can leave out the haptic manager or skip the
    // rig altogether. The frame before GameStarted gives the new components their first update
    // before play begins.
    void Build(bool withHaptics = true) {
        upgrades = &Upgrades(0);
        Passengers();
        rig = Wagon({.rideLength = 4});
        Rig(rig.object->transform());
        if (withHaptics) world.CreateObject("HapticManager").AddComponent<HapticManager>();
        haptics = &rig.object->AddComponent<RideHaptics>();
        haptics->Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
        Frame();
        gamePlay->GameStarted();
    }
    // Taps `count` times, `gapFrames` frames apart (a tap itself takes two frames).
    void Taps(int count, int gapFrames) {
        // A call lasts count * (2 + gapFrames) frames: Taps(3, 10) takes 36 and Taps(10, 0) takes
        // 20.
        for (int i = 0; i < count; ++i) {
            Tap();
            Frames(gapFrames);
        }
    }
    // Counts exact matches over the whole trace so far, so successive expectations in one test are
    // running totals.
    int Played(const std::string& name) const {
        int count = 0;
        for (const std::string& played : Haptics()) count += played == name ? 1 : 0;
        return count;
    }

    UpgradeManager* upgrades = nullptr;
    ridetest::WagonRig rig;
    RideHaptics* haptics = nullptr;
};

// The test walks through the phases in order: sling, glide, road, road finished. The light count
// has to stand still in the first two and the last, and grow on the road.
TEST_F(RideHapticsTest, TapsBuzzLightOnlyWhileTheWagonRidesTheRoadAndAreRateLimited) {
    Build();
    Taps(2, 10);
    EXPECT_EQ(Played("LightImpact"), 0) << "on the sling";
    rig.wagon->OnSlingRelease(0, 1);
    Taps(2, 10);
    EXPECT_EQ(Played("LightImpact"), 0) << "gliding to the road";
    Seconds(1.0f);
    ASSERT_TRUE(rig.wagon->isRiding());

    Taps(3, 10);
    EXPECT_EQ(Played("LightImpact"), 3) << "one per tap";
    haptics->tapInterval = 0.09f;
    // These idle frames put the last buzz well outside the new interval, so the first tap of the
    // quick series buzzes.
    Frames(10);
    Taps(10, 0);  // a tap every 2 frames: one buzz per 0.09 s, at taps 0, 3, 6 and 9
    // At 60 frames a second the taps are 0.033 s apart: two spacings (0.067 s) are below 0.09 s
    // and three (0.1 s) are above, so each third tap buzzes. Four of the ten do, and 3 + 4 = 7.
    EXPECT_EQ(Played("LightImpact"), 7);

    int guard = 0;
    while (!rig.wagon->IsRoadFinish && ++guard < 600) Frame();
    ASSERT_FALSE(rig.wagon->isRiding());
    Taps(2, 10);
    EXPECT_EQ(Played("LightImpact"), 7) << "the ride is over";
}

TEST_F(RideHapticsTest, OnlyTheFirstGroundContactBuzzesHeavy) {
    Build();
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {50, 1, 50};
    // Each drop restores the full starting state, since an earlier one may have left the wagon on
    // the floor or its body kinematic. The floor is 1 thick and centred at -0.5, so its top is at
    // y 0, two units below the wagon's start.
    const auto drop = [&] {
        rig.object->transform().SetPosition({0, 2, 0});
        rig.body->SetKinematic(false);
        rig.box->SetEnabled(true);
        Seconds(1);
    };
    // The untagged floor goes first to show that such a contact does not use up the single buzz;
    // the tagged drop after it must still give one.
    drop();
    EXPECT_EQ(Played("HeavyImpact"), 0) << "an untagged floor";
    floor.SetTag("Ground");
    drop();
    EXPECT_EQ(Played("HeavyImpact"), 1);
    drop();
    EXPECT_EQ(Played("HeavyImpact"), 1);
}

// Roller is bought twice with Speed between, so a buzz given once per upgrade type would yield two
// entries instead of three. No taps are made, and comparing the full list rules out other haptics
// as well.
TEST_F(RideHapticsTest, EveryPurchaseBuzzesSuccess) {
    Build();
    upgrades->Upgrade(UpgradeTypes::Roller);
    upgrades->Upgrade(UpgradeTypes::Speed);
    upgrades->Upgrade(UpgradeTypes::Roller);
    EXPECT_EQ(Haptics(), (std::vector<std::string>{"Success", "Success", "Success"}));
}

TEST_F(RideHapticsTest, WithoutHapticManagerNothingPlaysAndNothingIsLogged) {
    Build(false);
    upgrades->Upgrade(UpgradeTypes::Roller);
    rig.wagon->OnSlingRelease(0, 1);
    // The wait takes the wagon past the glide, so the taps fall in the phase where they would buzz
    // if a manager were present.
    Seconds(1.9f);
    Taps(3, 10);
    EXPECT_TRUE(Haptics().empty());
    EXPECT_TRUE(trace.ErrorTexts().empty());
}

TEST_F(RideHapticsTest, MissingWagonIsLoggedOnceAndTapsStaySilent) {
    engine::Log::Quiet quiet;
    // With a manager present, the silence can come only from the missing Wagon. The exact error
    // list shows that the first frame and three taps together log a single message.
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    Upgrades(0);
    world.CreateObject("LooseHaptics").AddComponent<RideHaptics>();
    Frame();
    Taps(3, 10);
    EXPECT_TRUE(Haptics().empty());
    EXPECT_EQ(trace.ErrorTexts(),
              std::vector<std::string>{"LooseHaptics: RideHaptics has no Wagon; taps play no haptic"});
}

// ---- In the built slingshot game

class SlingWiringTest : public coaster_test::SceneTest {
protected:
    // The scene has to be registered with the world before the test can load it by name.
    SlingWiringTest() { scenes::RegisterGameScene(world, "sling"); }
    coaster_test::TraceCapture trace;
};

TEST_F(SlingWiringTest, AFullRidePaysACoinForExactlyTheKnockedCratesAndBuzzesPerTapAndOnceOnLanding) {
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    WagonAnimVersion* const wagon = world.FindObjectOfType<WagonAnimVersion>();
    engine::SceneObject* const crateRoot = world.Find("Crashables");
    ASSERT_TRUE(wagon && crateRoot);
    // The scene's own wiring when it has it, else this test's.
    GameMenuHandler& hud = MakeHud(world);
    std::vector<CoinOnKnock*> coins;
    for (int i = 0; i < crateRoot->transform().childCount(); ++i) {
        engine::SceneObject& crate = crateRoot->transform().GetChild(i).sceneObject();
        // A component the crate already has is kept along with its own Hud. Adding one only where
        // it is missing avoids two on the same crate.
        CoinOnKnock* coin = crate.GetComponent<CoinOnKnock>();
        if (!coin) {
            coin = &crate.AddComponent<CoinOnKnock>();
            coin->Hud = engine::Ref<GameMenuHandler>(hud);
        }
        coins.push_back(coin);
    }
    if (!wagon->GetComponent<RideHaptics>()) {
        wagon->sceneObject().AddComponent<RideHaptics>().Wagon = engine::Ref<WagonAnimVersion>(wagon);
    }

    LaunchAndTap(4);
    const engine::Rigidbody& body = *wagon->GetComponent<engine::Rigidbody>();
    // The body can also be kinematic before the fall, so the loop waits for the road's end as well
    // as for a body at rest. At 60 frames a second the guard stops it after about 30 seconds.
    int guard = 0;
    while (!(wagon->IsRoadFinish && body.isKinematic()) && ++guard < 30 * 60) Frame();
    ASSERT_TRUE(body.isKinematic()) << "the wagon never landed";

    int knocked = 0;
    for (const CoinOnKnock* coin : coins) {
        // A dynamic body is the physical sign of a knock. Comparing per crate catches both errors,
        // a coin for an untouched crate and a knocked crate without a coin, which a comparison of
        // totals could miss.
        const bool dynamic = !coin->GetComponent<engine::Rigidbody>()->isKinematic();
        EXPECT_EQ(coin->knocked(), dynamic) << coin->name();
        knocked += coin->knocked() ? 1 : 0;
    }
    // The comparison above would also hold if the wagon hit nothing, so a minimum number of knocks
    // is required.
    EXPECT_GE(knocked, 4);
    std::vector<std::string> played;
    for (const auto& line : trace.Lines("haptic")) played.push_back(line.value("haptic", ""));
    EXPECT_EQ(std::count(played.begin(), played.end(), "LightImpact"), 4);
    EXPECT_EQ(std::count(played.begin(), played.end(), "HeavyImpact"), 1);
}

}  // namespace
