#include "engine/render/shape_mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <tuple>

namespace {

using engine::Shape;
using engine::ShapeMesh;

using engine::MeshDetail;

struct MeshCase {
    Shape shape;
    MeshDetail detail;
    const char* name;
    std::size_t triangles;
};

constexpr MeshCase Cases[] = {
    {Shape::Box, MeshDetail::Full, "box", 12},
    {Shape::Sphere, MeshDetail::Full, "sphere", 352},     // 16 x 12, fans at the poles
    {Shape::Cylinder, MeshDetail::Full, "cylinder", 80},  // 20 sides of two triangles, two caps of 20
    {Shape::Capsule, MeshDetail::Full, "capsule", 384},   // two 16 x 6 hemispheres and the band between them
    {Shape::Box, MeshDetail::Coarse, "coarseBox", 12},
    {Shape::Sphere, MeshDetail::Coarse, "coarseSphere", 80},  // 8 x 6
    {Shape::Cylinder, MeshDetail::Coarse, "coarseCylinder", 40},
    {Shape::Capsule, MeshDetail::Coarse, "coarseCapsule", 96},
    {Shape::Box, MeshDetail::Tiny, "tinyBox", 12},
    {Shape::Sphere, MeshDetail::Tiny, "tinySphere", 36},  // 6 x 4
    {Shape::Cylinder, MeshDetail::Tiny, "tinyCylinder", 24},
    {Shape::Capsule, MeshDetail::Tiny, "tinyCapsule", 48},
};

// Where the vertex shader puts a vertex for a shape whose straight part is `stretch` long (capsules only).
glm::vec3 Placed(const engine::ShapeVertex& vertex, float stretch) {
    return vertex.position + glm::vec3(0, vertex.hemisphere * stretch / 2, 0);
}

using Key = std::tuple<long, long, long>;
Key Weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class ShapeMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ShapeMeshTest, IsClosedOutwardAndOfUnitExtent) {
    const MeshCase& c = GetParam();
    const ShapeMesh mesh = engine::BuildShapeMesh(c.shape, c.detail);
    EXPECT_EQ(mesh.triangleCount(), c.triangles);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    glm::vec3 low(1e9f), high(-1e9f);
    for (const engine::ShapeVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(vertex.normal, vertex.position), 0.0f) << "a normal points inwards";
    }
    // Within the unit cube; the coarser round meshes, polygons of 6 or more sides, reach at least cos 30 degrees
    // of the way out between their corners.
    const float reach = c.detail == MeshDetail::Full ? 0.5f : 0.5f * std::cos(3.14159265f / 6);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(low[axis], -0.5f - 1e-5f) << c.name << " axis " << axis;
        EXPECT_LE(low[axis], -reach + 1e-5f) << c.name << " axis " << axis;
        EXPECT_LE(high[axis], 0.5f + 1e-5f) << c.name << " axis " << axis;
        EXPECT_GE(high[axis], reach - 1e-5f) << c.name << " axis " << axis;
    }

    // Closed: with coincident vertices welded, every edge is walked once each way by two triangles; the
    // capsule is checked stretched, so its band has area.
    const float stretch = c.shape == Shape::Capsule ? 1.0f : 0.0f;
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = Placed(mesh.vertices.at(mesh.indices[t]), stretch);
        const glm::vec3 b = Placed(mesh.vertices.at(mesh.indices[t + 1]), stretch);
        const glm::vec3 d = Placed(mesh.vertices.at(mesh.indices[t + 2]), stretch);
        const glm::vec3 face = glm::cross(b - a, d - a);
        ASSERT_GT(glm::length(face), 1e-6f) << c.name << ": degenerate triangle " << t / 3;
        // Every shape is convex around its centre, so an outward face faces away from it.
        EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f), 0.0f) << c.name << ": triangle " << t / 3 << " is wound inwards";
        ++edges[{Weld(a), Weld(b)}];
        ++edges[{Weld(b), Weld(d)}];
        ++edges[{Weld(d), Weld(a)}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << c.name << ": an edge is walked twice the same way";
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << c.name << ": an open edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShapeMeshTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeMesh, CapsuleHalvesAreMarkedAndOtherShapesAreNot) {
    const ShapeMesh capsule = engine::BuildShapeMesh(Shape::Capsule);
    int upper = 0, lower = 0;
    for (const engine::ShapeVertex& vertex : capsule.vertices) {
        ASSERT_TRUE(vertex.hemisphere == 1 || vertex.hemisphere == -1);
        // The equator belongs to both halves, once each.
        if (vertex.hemisphere > 0) {
            EXPECT_GE(vertex.position.y, -1e-6f);
            ++upper;
        } else {
            EXPECT_LE(vertex.position.y, 1e-6f);
            ++lower;
        }
    }
    EXPECT_EQ(upper, lower);
    for (const Shape shape : {Shape::Box, Shape::Sphere, Shape::Cylinder}) {
        for (const engine::ShapeVertex& vertex : engine::BuildShapeMesh(shape).vertices) EXPECT_EQ(vertex.hemisphere, 0.0f);
    }
}

}  // namespace
