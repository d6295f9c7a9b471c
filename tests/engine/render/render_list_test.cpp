/*
 * Checks which renderers the world's RenderList service offers as objects are disabled,
 * deactivated, destroyed or cloned. Shape makes objects with a ShapeRenderer and Shapes copies the
 * current list, so the expectations can compare component addresses and their order. Changes are
 * expected in the list at once, without a frame in between.
 */
#include "engine/render/render_list.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ShapeRenderer;
using engine::SpriteRenderer;

class RenderListTest : public coaster_test::WorldTest {
protected:
    ShapeRenderer& Shape(const char* name, engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<ShapeRenderer>();
    }
    // Copies the pointers, so the result compares with a plain vector and does not follow later
    // changes to the list.
    std::vector<const ShapeRenderer*> Shapes() {
        const auto listed = world.service<engine::RenderList>().shapes();
        return {listed.begin(), listed.end()};
    }
};

TEST_F(RenderListTest, HoldsEnabledRenderersOnActiveObjectsInCreationOrder) {
    ShapeRenderer& a = Shape("A");
    ShapeRenderer& b = Shape("B");
    // C hangs under B, and the steps below that deactivate or destroy B rely on it: C has to leave
    // the list too.
    ShapeRenderer& c = Shape("C", &b.transform());
    using List = std::vector<const ShapeRenderer*>;
    EXPECT_EQ(Shapes(), (List{&a, &b, &c}));

    a.SetEnabled(false);
    EXPECT_EQ(Shapes(), (List{&b, &c}));
    a.SetEnabled(true);  // back in its place, not at the end
    EXPECT_EQ(Shapes(), (List{&a, &b, &c}));

    b.sceneObject().SetActive(false);  // takes its child along
    EXPECT_EQ(Shapes(), (List{&a}));
    b.sceneObject().SetActive(true);
    EXPECT_EQ(Shapes(), (List{&a, &b, &c}));

    // B and C have to be gone from the list already here, before the frame that reclaims them.
    world.Destroy(b.sceneObject());
    EXPECT_EQ(Shapes(), (List{&a}));
    Frame();  // reclaimed: nothing dangles
    EXPECT_EQ(Shapes(), (List{&a}));
}

TEST_F(RenderListTest, TemplatesAreNotListedButTheirClonesAre) {
    engine::SceneObject& prefab = world.CreateTemplate("Prefab");
    prefab.AddComponent<ShapeRenderer>();
    prefab.AddComponent<SpriteRenderer>();
    EXPECT_TRUE(world.service<engine::RenderList>().shapes().empty());
    EXPECT_TRUE(world.service<engine::RenderList>().sprites().empty());

    engine::SceneObject& copy = world.Clone(prefab);
    ASSERT_EQ(world.service<engine::RenderList>().shapes().size(), 1u);
    // The address must be that of the clone's own component, not the template's.
    EXPECT_EQ(world.service<engine::RenderList>().shapes()[0], copy.GetComponent<ShapeRenderer>());
    ASSERT_EQ(world.service<engine::RenderList>().sprites().size(), 1u);
    EXPECT_EQ(world.service<engine::RenderList>().sprites()[0], copy.GetComponent<SpriteRenderer>());
    copy.GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_TRUE(world.service<engine::RenderList>().sprites().empty());
}

}  // namespace
