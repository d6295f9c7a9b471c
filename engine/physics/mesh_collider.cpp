/*
 * Checks the shared mesh, then makes a collision shape from it: a convex hull for a body, the
 * exact triangles for a static collider. The shape, the triangle array it reads and a reference to
 * the mesh go into one ShapeBuild, because the static shape points into the other two.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_records.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// Names the first fault of the mesh data, or returns an empty text when the mesh is usable.
std::string MeshFault(const Mesh& mesh) {
    // Seven indices, say, would leave one over after two triangles.
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        return "has " + std::to_string(mesh.indices.size()) + " indices, not a positive multiple of three";
    }
    // The library follows these indices without checking them: with 4 vertices the highest usable
    // index is 3.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= mesh.vertices.size()) {
            return "index " + std::to_string(i) + " is " + std::to_string(mesh.indices[i]) + " but there are only " +
                   std::to_string(mesh.vertices.size()) + " vertices";
        }
    }
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 v = mesh.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "vertex " + std::to_string(i) + " is not a finite number";
        }
    }
    return {};
}

}  // namespace

bool MeshCollider::BuildShape(ShapeBuild& out, glm::vec3 scale, bool onBody) const {
    if (!sharedMesh) {
        Log::Error(name() + ": the mesh collider has no mesh; it makes no contacts");
        return false;
    }
    if (const std::string fault = MeshFault(*sharedMesh); !fault.empty()) {
        Log::Error(name() + ": the mesh collider's mesh " + fault + "; it makes no contacts");
        return false;
    }
    out.mesh = sharedMesh;
    if (onBody) {
        // A moving body needs a convex shape: the hull of the vertices.
        auto hull = std::make_unique<btConvexHullShape>();
        // False puts off the bounding box update, which would otherwise run for each point; the
        // call after the loop does it once.
        for (const glm::vec3 v : sharedMesh->vertices) hull->addPoint(ToBullet(v), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setLocalScaling(ToBullet(scale));
        out.shape = std::move(hull);
        return true;
    }
    // The library only reads the mesh; it reads the shared data in place, kept alive by `out.mesh`.
    const Mesh& mesh = *sharedMesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    // One step per triangle: three 32-bit indices, 12 bytes.
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    auto triangles = std::make_unique<btTriangleIndexVertexArray>();
    triangles->addIndexedMesh(part, PHY_INTEGER);
    // Set before the shape is made: its constructor builds the search tree from the scaled
    // triangles.
    triangles->setScaling(ToBullet(scale));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // The shape keeps only a raw pointer to this array, so the array has to outlive it.
    out.triangles = std::move(triangles);
    return true;
}

}  // namespace engine
