/*
 * Checks how a row of ground areas is cloned from templates when the manager wakes, and how the
 * row grows while a wagon flies along it. The fixture holds a disabled wagon and a start marker; a
 * test makes templates, builds the manager through one helper, then moves the wagon by hand and
 * steps frames. Slot k starts at x = 20 - 56k, with x falling along the row. Growth needs both the
 * wagon's road-finished flag and a wagon far enough along, so the tests vary the two separately.
 * The last test takes away one piece of configuration at a time.
 */
#include "ride/area_manager.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "ride/wagon_anim_version.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class AreaManagerTest : public coaster_test::WorldTest {
protected:
    AreaManagerTest() {
        const engine::Log::Quiet quiet;  // a bare wagon misses its animator and body; not what is tested here
        wagon = &world.CreateObject("Wagon").AddComponent<WagonAnimVersion>();
        wagon->SetEnabled(false);  // only its flag and its position are read
        startPoint = &world.CreateObject("AreaStart").transform();
        // Slot 0 lands exactly here, so this 20 is the base of the expected x values below; y and
        // z pass unchanged to the slots.
        startPoint->SetPosition({20, -0.5f, 3});
    }

    // The quarter turn, the uneven scale and the single child give the layout test something to
    // lose: a clone that reset its pose or copied only the root object would fail there.
    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& area = world.CreateTemplate(name);
        area.transform().SetRotation(engine::Euler(0, 90, 0));
        area.transform().SetLocalScale({2, 1, 1});
        world.CreateObject("Tree", &area.transform());
        return area;
    }

    // Configured before it wakes, as a scene load does.
    AreaManager& Manager(std::vector<engine::SceneObject*> templates, bool withStart = true, bool withPlayer = true) {
        // The batch holds back the wake until the function returns, so the fields are filled in
        // time and the caller gets a manager that has already laid out its row.
        const engine::World::Batch batch(world);
        AreaManager& manager = world.CreateObject("AreaManager").AddComponent<AreaManager>();
        for (engine::SceneObject* area : templates) manager.AreaList.emplace_back(area);
        if (withStart) manager.StartPoint = engine::Ref<engine::Transform>(startPoint);
        if (withPlayer) manager.Player = engine::Ref<WagonAnimVersion>(wagon);
        return manager;
    }

    // The height and z differ from the start marker's, so the boundary cases also show that only x
    // counts: at x = -428 the straight-line distance would already exceed 448.
    void PutWagonAtX(float x) { wagon->transform().SetPosition({x, 4, 0}); }

    WagonAnimVersion* wagon = nullptr;
    engine::Transform* startPoint = nullptr;
};

TEST_F(AreaManagerTest, LaysOutTenRandomAreasFiftySixApartTowardsMinusX) {
    engine::SceneObject& grass = Template("Grass");
    engine::SceneObject& rocks = Template("Rocks");
    engine::SceneObject& fences = Template("Fences");
    AreaManager& manager = Manager({&grass, &rocks, &fences});

    ASSERT_EQ(manager.areaCount(), 10);
    ASSERT_EQ(manager.areas().size(), 10u);
    std::vector<std::string> names;
    for (int k = 0; k < 10; ++k) {
        const engine::SceneObject& area = *manager.areas()[static_cast<std::size_t>(k)];
        names.push_back(area.name());
        EXPECT_FALSE(area.isTemplate());
        EXPECT_TRUE(area.activeInHierarchy());
        EXPECT_EQ(area.transform().parent(), nullptr);
        EXPECT_EQ(area.transform().childCount(), 1);  // the whole tree came along
        const glm::vec3 position = area.transform().position();
        // For example k = 9 gives 20 - 504 = -484, so the first ten slots end at -540.
        EXPECT_FLOAT_EQ(position.x, 20 - 56.0f * static_cast<float>(k)) << k;
        EXPECT_FLOAT_EQ(position.y, -0.5f);
        EXPECT_FLOAT_EQ(position.z, 3);
        // The template's rotation and scale are kept.
        EXPECT_NEAR(glm::dot(area.transform().rotation(), engine::Euler(0, 90, 0)), 1, 1e-5f);
        EXPECT_EQ(area.transform().localScale(), glm::vec3(2, 1, 1));
    }
    // With seed 1, ten picks out of three use more than one template.
    std::sort(names.begin(), names.end());
    // std::unique drops only neighbouring duplicates, hence the sort first; what remains is one
    // entry per template that was picked.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_GT(names.size(), 1u);
}

TEST_F(AreaManagerTest, OneTemplateMakesTheWholeRow) {
    engine::SceneObject& grass = Template("Grass");
    AreaManager& manager = Manager({&grass});
    ASSERT_EQ(manager.areas().size(), 10u);
    for (const auto& area : manager.areas()) EXPECT_EQ(area->name(), "Grass");
}

TEST_F(AreaManagerTest, NothingIsAppendedBeforeTheRoadIsFinished) {
    engine::SceneObject& grass = Template("Grass");
    AreaManager& manager = Manager({&grass});
    // This is far past the row's end at -540, so the unset road-finished flag alone keeps the
    // count at ten.
    PutWagonAtX(-5000);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(manager.areaCount(), 10);
}

// Slot 8 starts at 20 - 448 = -428: the wagon past it is within two slots of the row's end.
struct StreamCase {
    float wagonX;
    int areasAfterOneFrame;
};

class AreaManagerStreamTest : public AreaManagerTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(AreaManagerStreamTest, AppendsTheNextSlotOnceTheThrownWagonNearsTheEnd) {
    engine::SceneObject& grass = Template("Grass");
    AreaManager& manager = Manager({&grass});
    // The wagon is disabled and does not run its own ride, so the test raises the flag itself.
    wagon->IsRoadFinish = true;
    PutWagonAtX(GetParam().wagonX);
    Frame();
    ASSERT_EQ(manager.areaCount(), GetParam().areasAfterOneFrame);
    // Index 10 exists only in the cases that append, so the position check must stay behind this
    // condition.
    if (manager.areaCount() > 10) {
        EXPECT_FLOAT_EQ(manager.areas()[10]->transform().position().x, 20 - 560.0f);
    }
}

// The limit is strict: at -428 the wagon is exactly 448 = 8 * 56 units along and nothing is added,
// at -429 it is 449 along and slot 10 appears. At -2000 it is 2020 along, beyond the start of slot
// 36, and still one slot is added, because a frame appends no more than one.
INSTANTIATE_TEST_SUITE_P(AreaManagerWagonAt, AreaManagerStreamTest,
                         ::testing::Values(StreamCase{0, 10}, StreamCase{-427, 10}, StreamCase{-428, 10},
                                           StreamCase{-429, 11}, StreamCase{-2000, 11}));

TEST_F(AreaManagerTest, AFlyingWagonKeepsTheRowAheadOfItFromTheCapturedStart) {
    engine::SceneObject& grass = Template("Grass");
    AreaManager& manager = Manager({&grass});
    startPoint->SetPosition({500, 0, 0});  // captured at creation: later areas ignore the move
    wagon->IsRoadFinish = true;
    // With n areas the next one comes once the wagon is more than 56 * (n - 2) along: past 448 for
    // the eleventh, past 1008 for the twenty-first. The wagon covers 10 units a frame against 56
    // for a slot, so one append a frame keeps up.
    for (int frame = 0; frame < 60; ++frame) {
        PutWagonAtX(-400 - 10.0f * static_cast<float>(frame));  // 600 units per second
        Frame();
    }
    // The wagon ended at x = -990, 1010 units along: just past the start of slot 18 (1008), so the row
    // reaches slot 20 and the wagon is two slots from its end.
    EXPECT_EQ(manager.areaCount(), 21);
    // An area reaches 56 units on from its position: slot 20 starts at 20 - 1120 = -1100 and ends
    // at -1156, beyond the wagon at -990.
    const float lastAreaEnd = manager.areas().back()->transform().position().x - 56;
    EXPECT_LT(lastAreaEnd, wagon->transform().position().x);
    // Slots 10 and up were placed after the marker moved to x = 500, so a manager that read the
    // marker again would break the even spacing here.
    for (int k = 0; k < manager.areaCount(); ++k) {
        EXPECT_FLOAT_EQ(manager.areas()[static_cast<std::size_t>(k)]->transform().position().x,
                        20 - 56.0f * static_cast<float>(k));
    }
}

TEST_F(AreaManagerTest, MissingConfigurationIsLoggedOnceAndPlacesNothing) {
    engine::SceneObject& grass = Template("Grass");
    const engine::Log::Quiet quiet;
    {
        // The capture is made before the manager because the error is raised while the manager is
        // being created. A capture per block keeps the counts apart.
        const coaster_test::TraceCapture trace;
        const AreaManager& manager = Manager({&grass}, /*withStart=*/false);
        EXPECT_EQ(manager.areaCount(), 0);
        EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{"AreaManager: AreaManager has no StartPoint; no area is placed"});
    }
    {
        const coaster_test::TraceCapture trace;
        const AreaManager& manager = Manager({});
        EXPECT_EQ(manager.areaCount(), 0);
        EXPECT_EQ(trace.ErrorTexts().size(), 1u);
    }
    {
        // A destroyed template is skipped, not cloned.
        engine::SceneObject& gone = Template("Gone");
        world.Destroy(gone);
        const coaster_test::TraceCapture trace;
        const AreaManager& manager = Manager({&gone});
        // With its only entry dead the list has nothing to clone, so the outcome is that of an
        // empty list: no area and one error.
        EXPECT_EQ(manager.areaCount(), 0);
        EXPECT_EQ(trace.ErrorTexts().size(), 1u);
    }
    {
        const coaster_test::TraceCapture trace;
        const AreaManager& manager = Manager({&grass}, true, /*withPlayer=*/false);
        // A missing player does not stop the layout, only the growth. Two frames show that the
        // error is not repeated; the test has not destroyed the managers from the blocks above, so
        // their errors must not come again either.
        Frame();
        Frame();
        EXPECT_EQ(manager.areaCount(), 10);
        EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{"AreaManager: AreaManager has no Player; the row is not extended"});
    }
}

}  // namespace
