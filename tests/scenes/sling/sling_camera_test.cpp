// The slingshot game's camera through a whole level with 0, 3 and 10 bought cars: the start page shows every
// car (a bought one at once), no frame has the camera inside anything drawn, no passenger or car near the camera
// covers a tenth of the screen, the thrown wagon stays in view and the landing is seen with the horizon.
#include "scenes/sling/sling_scene.h"

#include "data/upgrade_base.h"
#include "data/upgrade_manager.h"
#include "engine/core/camera.h"
#include "engine/render/render_list.h"
#include "engine/render/shape_renderer.h"
#include "flow/game_play_manager.h"
#include "ride/camera_follow.h"
#include "ride/npc.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_part.h"
#include "scenes/game_scene.h"
#include "tests/scenes/scene_fixture.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What one camera sees: world points to viewport (0..1 across the view, z the depth ahead).
struct View {
    glm::vec3 position;
    glm::quat toCamera;
    float halfHeight;
    float aspect;
    float nearPlane;

    explicit View(const engine::Camera& camera)
        : position(camera.transform().drawnPosition()),
          toCamera(glm::inverse(camera.transform().drawnRotation())),
          halfHeight(std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
          aspect(camera.aspect()),
          nearPlane(camera.nearClipPlane) {}

    glm::vec3 Local(glm::vec3 world) const { return toCamera * (world - position); }
    glm::vec2 Project(glm::vec3 local) const {
        return {local.x / (local.z * halfHeight * aspect) * 0.5f + 0.5f, local.y / (local.z * halfHeight) * 0.5f + 0.5f};
    }
    bool Sees(glm::vec3 world, float inset = 0) const {
        const glm::vec3 local = Local(world);
        if (local.z <= nearPlane) return false;
        const glm::vec2 at = Project(local);
        return at.x >= inset && at.x <= 1 - inset && at.y >= inset && at.y <= 1 - inset;
    }
};

// The screen rectangle that bounds what a set of shapes' boxes can cover: each box's edges clipped to the near
// plane and projected; its area is a bound from above of the share of the screen they hide.
class ScreenCover {
public:
    explicit ScreenCover(const View& view) : view(view) {}

    void Add(const engine::ShapeRenderer& shape) {
        const glm::mat4 toWorld = shape.transform().drawnMatrix();
        std::array<glm::vec3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            corners[static_cast<std::size_t>(i)] = view.Local(glm::vec3(toWorld * glm::vec4(shape.center + sign * shape.size, 1)));
        }
        for (int a = 0; a < 8; ++a) {
            for (const int bit : {1, 2, 4}) {
                if (a & bit) continue;
                Edge(corners[static_cast<std::size_t>(a)], corners[static_cast<std::size_t>(a | bit)]);
            }
        }
    }

    // The share of the screen, 0..1.
    float share() const {
        if (!any) return 0;
        const glm::vec2 from = glm::clamp(low, glm::vec2(0), glm::vec2(1));
        const glm::vec2 to = glm::clamp(high, glm::vec2(0), glm::vec2(1));
        return std::max(0.0f, to.x - from.x) * std::max(0.0f, to.y - from.y);
    }

private:
    void Edge(glm::vec3 a, glm::vec3 b) {
        const float near = view.nearPlane;
        if (a.z < near && b.z < near) return;
        if (a.z < near) a = glm::mix(a, b, (near - a.z) / (b.z - a.z));
        if (b.z < near) b = glm::mix(b, a, (near - b.z) / (a.z - b.z));
        for (const glm::vec3& point : {a, b}) {
            const glm::vec2 at = view.Project(point);
            low = any ? glm::min(low, at) : at;
            high = any ? glm::max(high, at) : at;
            any = true;
        }
    }

    const View& view;
    bool any = false;
    glm::vec2 low{0}, high{0};
};

bool Inside(glm::vec3 point, const engine::ShapeRenderer& shape) {
    const glm::vec3 local = glm::vec3(glm::inverse(shape.transform().drawnMatrix()) * glm::vec4(point, 1)) - shape.center;
    const glm::vec3 half = shape.size * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

float Cover(const View& view, const engine::SceneObject& object) {
    std::vector<engine::ShapeRenderer*> shapes;
    object.GetComponentsInChildren(shapes);
    ScreenCover cover(view);
    for (const engine::ShapeRenderer* shape : shapes) {
        // A car's passengers are counted on their own.
        if (shape->sceneObject().GetComponentInParent<Npc>() && !object.GetComponent<Npc>()) continue;
        cover.Add(*shape);
    }
    return cover.share();
}

struct Case {
    int cars;
    int taps;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.cars) + "Cars" + std::to_string(info.param.taps) + "Taps";
}

class SlingCameraTest : public coaster_test::SceneTest, public ::testing::WithParamInterface<Case> {
protected:
    SlingCameraTest() { scenes::RegisterGameScene(world, "sling"); }

    void Load(int cars) {
        UpgradeBase wagonCount;
        wagonCount.UpgradeType = UpgradeTypes::WagonCount;
        wagonCount.SetLevel(cars);
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        wagon = world.FindObjectOfType<WagonAnimVersion>();
        ASSERT_NE(wagon, nullptr);
        ASSERT_NE(world.mainCamera(), nullptr);
        ASSERT_EQ(wagon->parts().size(), static_cast<std::size_t>(cars));
    }

    // The wagon and every car are in the start page's view, clear of the buttons along its lower part.
    void ExpectTheWholeTrainShown(const char* when) {
        SCOPED_TRACE(when);
        const View view(*world.mainCamera());
        const auto expectShown = [&](const engine::Transform& car, const std::string& name) {
            const glm::vec3 local = view.Local(car.position());
            ASSERT_GT(local.z, view.nearPlane) << name;
            const glm::vec2 at = view.Project(local);
            EXPECT_GT(at.x, 0.03f) << name;
            EXPECT_LT(at.x, 0.97f) << name;
            EXPECT_GT(at.y, 0.3f) << name << " is behind the start page's buttons";
            EXPECT_LT(at.y, 0.9f) << name;
        };
        expectShown(wagon->transform(), "the wagon");
        for (std::size_t i = 0; i < wagon->parts().size(); ++i) {
            expectShown(wagon->parts()[i]->transform(), "car " + std::to_string(i));
        }
    }

    // This frame's view: inside nothing drawn, and no passenger or car hides a tenth of the screen.
    void CheckFrame() {
        const engine::Camera& camera = *world.mainCamera();
        const View view(camera);
        for (const engine::ShapeRenderer* shape : world.service<engine::RenderList>().shapes()) {
            if (Inside(view.position, *shape)) {
                ADD_FAILURE() << "at " << now() << " s the camera is inside " << shape->sceneObject().name();
                ++faults;
            }
        }
        const auto check = [&](const engine::SceneObject& object) {
            const float share = Cover(view, object);
            if (share >= 0.1f) {
                ADD_FAILURE() << "at " << now() << " s " << object.name() << " covers " << share << " of the screen";
                ++faults;
            }
        };
        for (const engine::Ref<Npc>& npc : wagon->npcs()) {
            if (npc) check(npc->sceneObject());
        }
        for (const engine::Ref<WagonPart>& part : wagon->parts()) {
            if (part) check(part->sceneObject());
        }
    }

    // `seconds` of frames, each one checked.
    void WatchFor(float seconds) { Watch([] { return false; }, seconds); }

    // Frames until `done` or `seconds` have passed, each one checked; stops early once faults pile up.
    bool Watch(const std::function<bool()>& done, float seconds, const std::function<void()>& alsoCheck = {}) {
        return RunUntil(
            [&] {
                CheckFrame();
                if (alsoCheck) alsoCheck();
                return done() || faults > 5;
            },
            seconds);
    }

    WagonAnimVersion* wagon = nullptr;
    int faults = 0;
};

TEST_P(SlingCameraTest, FramesTheTrainTheRideTheCrashAndTheLanding) {
    Load(GetParam().cars);
    RunFor(0.5f);
    ExpectTheWholeTrainShown("on the start page");

    // The player buys a car on the start page: it is in view as soon as the camera has eased back.
    UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(GetParam().cars + 1);
    UpgradeManager::Instance->Upgrade(UpgradeTypes::WagonCount);
    ASSERT_EQ(wagon->parts().size(), static_cast<std::size_t>(GetParam().cars + 1));
    RunFor(1.5f);
    ExpectTheWholeTrainShown("after buying a car");

    GamePlayManager::Instance->GameStarted();
    Frame();
    PullFully();
    ASSERT_TRUE(Watch([&] { return wagon->isRiding(); }, 3));
    for (int i = 0; i < GetParam().taps; ++i) {
        Tap();
        WatchFor(0.2f);
    }
    ASSERT_TRUE(Watch([&] { return wagon->IsRoadFinish; }, 20)) << "the ride never ended";
    ASSERT_EQ(faults, 0);

    // The flight: the wagon stays in view until it lands.
    CameraFollow& rig = *CameraFollow::Instance;
    EXPECT_TRUE(rig.isChasing());
    int framesOutOfView = 0;
    ASSERT_TRUE(Watch([&] { return rig.isWatchingLanding(); }, 10, [&] {
        // The first half second blends from the ride's view, which looks ahead of the wagon.
        if (!View(*world.mainCamera()).Sees(wagon->transform().drawnPosition())) ++framesOutOfView;
    })) << "the wagon never landed";
    EXPECT_LE(framesOutOfView, 15);

    // The landing: the wagon in view, the camera looking no lower than the horizon can show.
    WatchFor(2.5f);
    const engine::Camera& camera = *world.mainCamera();
    const View view(camera);
    EXPECT_TRUE(view.Sees(wagon->transform().position(), 0.05f));
    const float pitchDown = std::asin(-camera.transform().forward().y);
    EXPECT_LT(pitchDown, std::atan(view.halfHeight) * 0.8f) << "the horizon is in the upper part of the view";
    EXPECT_GT(camera.transform().position().y, 1);
    EXPECT_EQ(faults, 0);
}

INSTANTIATE_TEST_SUITE_P(SlingCamera, SlingCameraTest, ::testing::Values(Case{0, 0}, Case{3, 6}, Case{10, 10}), Name);

}  // namespace
