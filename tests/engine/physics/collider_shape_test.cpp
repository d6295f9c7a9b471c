/*
 * Drops bodies onto floors and reads where they come to rest, which shows the shape and size that
 * the physics really gave each collider; the fixture's contact log tells who touched whom. The
 * cases cover triangle meshes and hulls, meshes that cannot be used, scale inherited from a
 * parent, and edits to size, trigger flag and parent made between steps. A test builds its
 * objects, calls Step so that they settle or fall, and then compares heights. A unit box on ground
 * at y = 0 rests with its centre at 0.5.
 */
#include "physics_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using physicstest::PhysicsTest;

using Colliders = PhysicsTest;

// A square of two triangles at y = 0, 40 units wide.
std::shared_ptr<const engine::Mesh> Floor() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Both triangles wind so that their right-handed normals point to +y, towards the falling
    // bodies.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// A unit cube of eight corners (the hull of its vertices is the cube).
std::shared_ptr<const engine::Mesh> Cube() {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: i = 5 has bits 0 and 2 set and gives (0.5,
        // -0.5, 0.5).
        mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
    mesh->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5, 2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    return mesh;
}

TEST_F(Colliders, StaticMeshHoldsABoxAndAMeshOnABodyRestsAsItsHull) {
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.SetTag("Ground");
    floor.AddComponent<engine::MeshCollider>().sharedMesh = Floor();
    engine::Rigidbody& box = Box("Box", {0, 1, 0});
    engine::SceneObject& rock = world.CreateObject("Rock");
    rock.transform().SetPosition({3, 2, 0});
    rock.transform().SetLocalScale({2, 2, 2});
    rock.AddComponent<engine::MeshCollider>().sharedMesh = Cube();
    rock.AddComponent<engine::Rigidbody>();
    Listen(rock);

    Step(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rock.transform().position().y, 1.0f, 0.08f);  // a cube of side 2 (the hull's margin adds a little)
    EXPECT_EQ(Count("Box.Enter(Floor)"), 1);
    EXPECT_EQ(Count("Rock.Enter(Floor)"), 1);
    EXPECT_EQ(floor.GetComponent<engine::MeshCollider>()->tag(), "Ground");
}

struct BadMesh {
    const char* name;
    std::shared_ptr<const engine::Mesh> mesh;
    const char* says;
};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const BadMesh& c, std::ostream* out) { *out << c.name; }

class BadMeshes : public PhysicsTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshes, AreReportedOnceWithTheObjectsNameAndMakeNoContacts) {
    const engine::Log::Quiet quiet;
    const coaster_test::TraceCapture trace;
    engine::SceneObject& floor = world.CreateObject("Broken floor");
    floor.AddComponent<engine::MeshCollider>().sharedMesh = GetParam().mesh;
    engine::Rigidbody& box = Box("Box", {0, 1, 0});
    Step(60);
    EXPECT_LT(box.transform().position().y, -1);  // fell through
    EXPECT_TRUE(log.empty());
    const std::vector<std::string> errors = trace.ErrorTexts();
    // Sixty steps must leave one message, so a bad mesh may not be reported again at each step.
    // Stopping here on a mismatch also keeps errors[0] below from reading an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken floor"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().says), std::string::npos) << errors[0];
}

std::shared_ptr<const engine::Mesh> WithIndices(std::vector<std::uint32_t> indices) {
    // Copies the floor so that its four vertices stay valid and only the indices are at fault.
    // With four vertices the largest valid index is 3, so 9 is out of range.
    auto mesh = std::make_shared<engine::Mesh>(*Floor());
    mesh->indices = std::move(indices);
    return mesh;
}

INSTANTIATE_TEST_SUITE_P(Colliders, BadMeshes,
                         ::testing::Values(BadMesh{"NoMesh", nullptr, "no mesh"},
                                           BadMesh{"NoTriangles", WithIndices({}), "0 indices"},
                                           BadMesh{"PartTriangle", WithIndices({0, 1, 2, 0}), "4 indices"},
                                           BadMesh{"IndexOutOfRange", WithIndices({0, 1, 9}), "index 2 is 9"}),
                         [](const ::testing::TestParamInfo<BadMesh>& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    glm::vec3 scale;
    bool sphere;
    glm::vec3 center;
    float restingHeight;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class Scales : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Scales, WorldScaleMultipliesSizesAndCenters) {
    const ScaleCase& c = GetParam();
    Ground();
    engine::SceneObject& parent = world.CreateObject("Parent");
    parent.transform().SetLocalScale(c.scale);  // the scale comes from an ancestor
    engine::SceneObject& thing = world.CreateObject("Thing", &parent.transform());
    thing.transform().SetPosition({0, 4, 0});
    if (c.sphere) {
        thing.AddComponent<engine::SphereCollider>().center = c.center;
    } else {
        thing.AddComponent<engine::BoxCollider>().center = c.center;
    }
    // With rotation frozen a shape cannot tip or roll, so the resting height of its origin depends
    // on size and centre alone.
    thing.AddComponent<engine::Rigidbody>().SetFreezeRotation(true);
    Step(120);
    EXPECT_NEAR(thing.transform().position().y, c.restingHeight, 0.03f);
}

// Resting height is half the scaled size less the scaled centre offset. TallBox: 3 x 0.5 = 1.5.
// ShiftedBox: 2 x 0.5 - 2 x 0.5 = 0. SquashedSphere stays round and takes the largest scale, 3 x
// 0.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Colliders, Scales,
    ::testing::Values(ScaleCase{"Box", {1, 1, 1}, false, {0, 0, 0}, 0.5f},
                      ScaleCase{"TallBox", {1, 3, 1}, false, {0, 0, 0}, 1.5f},
                      ScaleCase{"ShiftedBox", {2, 2, 2}, false, {0, 0.5f, 0}, 0.0f},
                      ScaleCase{"Sphere", {2, 2, 2}, true, {0, 0, 0}, 1.0f},
                      ScaleCase{"SquashedSphere", {1, 0.5f, 3}, true, {0, 0, 0}, 1.5f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(Colliders, ShapeAndTriggerFlagChangedDuringPlayTakeEffectAtTheNextStep) {
    Ground();
    engine::Rigidbody& box = Box("Box", {0, 0.5f, 0});
    Step(30);
    auto& collider = *box.GetComponent<engine::BoxCollider>();
    // The larger box starts half a unit deep in the ground and has to be pushed up until its
    // centre is at 1.
    collider.size = {2, 2, 2};
    Step(60);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);

    log.clear();
    collider.isTrigger = true;  // now it senses the ground instead of standing on it
    Step(2);
    EXPECT_EQ(Heard("Exit"), (physicstest::ContactLog{"Ground.Exit(Box)", "Box.Exit(Ground)"}));
    EXPECT_EQ(Heard("TriggerEnter"), (physicstest::ContactLog{"Ground.TriggerEnter(Box)", "Box.TriggerEnter(Ground)"}));
    Step(60);
    EXPECT_LT(box.transform().position().y, -1);
}

TEST_F(Colliders, ReparentedColliderMovesToTheNewBody) {
    Ground();
    engine::Rigidbody& wagon = Box("Wagon", {0, 0.5f, 0});
    // A kinematic wagon stays where it is, both while it carries the rider and when the rider
    // lands on it.
    wagon.SetKinematic(true);
    engine::SceneObject& rider = world.CreateObject("Rider", &wagon.transform());
    rider.transform().SetLocalPosition({0, 2, 0});
    rider.AddComponent<engine::SphereCollider>().radius = 0.25f;
    Step(20);
    EXPECT_NEAR(rider.transform().position().y, 2.5f, 1e-4f);
    rider.transform().SetParent(nullptr);  // leaves its seat: now a static collider of its own
    // Read with no Step in between: the link from collider to body must follow the hierarchy at
    // once.
    EXPECT_EQ(rider.GetComponent<engine::SphereCollider>()->attachedRigidbody(), nullptr);
    engine::Rigidbody& own = rider.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(rider.GetComponent<engine::SphereCollider>()->attachedRigidbody(), &own);
    // The roof is at 0.5 + 0.5 = 1 and the rider's radius is 0.25, which gives the 1.25 expected
    // below.
    Step(80);
    EXPECT_NEAR(rider.transform().position().y, 1.25f, 0.03f);  // fell onto the wagon's roof
}

}  // namespace
