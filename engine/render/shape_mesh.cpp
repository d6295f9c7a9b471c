#include "engine/render/shape_mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int RoundSegments = 16;  // around a sphere or capsule
constexpr int SphereRings = 12;    // pole to pole
constexpr int CylinderSides = 20;

class MeshBuilder {
public:
    std::uint16_t Vertex(glm::vec3 position, glm::vec3 normal, float hemisphere = 0) {
        mesh.vertices.push_back({position, glm::normalize(normal), hemisphere});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    // Corners in order around the face, wound like a triangle.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::uint16_t next() const { return static_cast<std::uint16_t>(mesh.vertices.size()); }
    ShapeMesh Take() { return std::move(mesh); }

private:
    ShapeMesh mesh;
};

ShapeMesh Box() {
    MeshBuilder b;
    // Each face: its normal and two edge directions whose cross product is the normal (counter-clockwise).
    struct Face {
        glm::vec3 normal, u, v;
    };
    constexpr std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    }};
    for (const Face& face : faces) {
        const glm::vec3 c = face.normal * 0.5f;
        const glm::vec3 u = face.u * 0.5f;
        const glm::vec3 v = face.v * 0.5f;
        const std::uint16_t first = b.Vertex(c - u - v, face.normal);
        b.Vertex(c + u - v, face.normal);
        b.Vertex(c + u + v, face.normal);
        b.Vertex(c - u + v, face.normal);
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    return b.Take();
}

struct Roundness {
    int segments;  // around a sphere or capsule
    int rings;     // pole to pole (even: a capsule splits them)
    int sides;     // of a cylinder
};

// A point of the unit sphere at polar angle `theta` from +y and azimuth `phi` (from +z towards +x).
glm::vec3 SpherePoint(float theta, float phi) {
    return {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
}

// Rings of a sphere of radius 0.5 from polar angle `fromRing` to `toRing` (of `rings` pole to pole), each a
// closed strip of `segments` with a seam vertex, joined one to the next. Rings at a pole collapse to fans.
void SphereBand(MeshBuilder& b, int segments, int rings, int fromRing, int toRing, float hemisphere) {
    const int columns = segments + 1;
    const std::uint16_t first = b.next();
    for (int ring = fromRing; ring <= toRing; ++ring) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        for (int column = 0; column < columns; ++column) {
            const float phi = glm::two_pi<float>() * static_cast<float>(column) / static_cast<float>(segments);
            const glm::vec3 direction = SpherePoint(theta, phi);
            b.Vertex(direction * 0.5f, direction, hemisphere);
        }
    }
    for (int ring = fromRing; ring < toRing; ++ring) {
        const int row = ring - fromRing;
        for (int column = 0; column < segments; ++column) {
            const auto at = [&](int r, int c) { return static_cast<std::uint16_t>(first + r * columns + c); };
            const std::uint16_t upperLeft = at(row, column), upperRight = at(row, column + 1);
            const std::uint16_t lowerLeft = at(row + 1, column), lowerRight = at(row + 1, column + 1);
            if (ring != 0) b.Triangle(upperLeft, lowerRight, upperRight);
            if (ring + 1 != rings) b.Triangle(upperLeft, lowerLeft, lowerRight);
        }
    }
}

ShapeMesh Sphere(const Roundness& round) {
    MeshBuilder b;
    SphereBand(b, round.segments, round.rings, 0, round.rings, 0);
    return b.Take();
}

ShapeMesh Capsule(const Roundness& round) {
    MeshBuilder b;
    const int rings = round.rings;
    const std::uint16_t upper = b.next();
    SphereBand(b, round.segments, rings, 0, rings / 2, 1);
    const std::uint16_t lower = b.next();
    SphereBand(b, round.segments, rings, rings / 2, rings, -1);
    // The straight part: the upper half's equator to the lower half's, which the vertex shader pulls apart.
    const int columns = round.segments + 1;
    const std::uint16_t upperEquator = static_cast<std::uint16_t>(upper + (rings / 2) * columns);
    for (int column = 0; column < round.segments; ++column) {
        const auto c = static_cast<std::uint16_t>(column);
        b.Quad(static_cast<std::uint16_t>(upperEquator + c), static_cast<std::uint16_t>(lower + c),
               static_cast<std::uint16_t>(lower + c + 1), static_cast<std::uint16_t>(upperEquator + c + 1));
    }
    return b.Take();
}

ShapeMesh Cylinder(const Roundness& round) {
    MeshBuilder b;
    const int sides = round.sides;
    const auto around = [sides](int side) {
        const float phi = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
        return glm::vec3(std::sin(phi), 0, std::cos(phi));
    };
    // The side, smooth: a seam vertex closes the strip.
    const std::uint16_t side = b.next();
    for (int i = 0; i <= sides; ++i) {
        const glm::vec3 out = around(i);
        b.Vertex(out * 0.5f + glm::vec3(0, 0.5f, 0), out);
        b.Vertex(out * 0.5f - glm::vec3(0, 0.5f, 0), out);
    }
    for (int i = 0; i < sides; ++i) {
        const auto top = static_cast<std::uint16_t>(side + 2 * i);
        b.Quad(top, static_cast<std::uint16_t>(top + 1), static_cast<std::uint16_t>(top + 3),
               static_cast<std::uint16_t>(top + 2));
    }
    // Flat caps: a centre and a ring each.
    for (const float y : {0.5f, -0.5f}) {
        const glm::vec3 normal(0, y > 0 ? 1 : -1, 0);
        const std::uint16_t centre = b.Vertex({0, y, 0}, normal);
        for (int i = 0; i < sides; ++i) b.Vertex(around(i) * 0.5f + glm::vec3(0, y, 0), normal);
        for (int i = 0; i < sides; ++i) {
            const auto a = static_cast<std::uint16_t>(centre + 1 + i);
            const auto c = static_cast<std::uint16_t>(centre + 1 + (i + 1) % sides);
            if (y > 0) b.Triangle(centre, a, c);
            else b.Triangle(centre, c, a);
        }
    }
    return b.Take();
}

}  // namespace

ShapeMesh BuildShapeMesh(Shape shape, MeshDetail detail) {
    // The coarse meshes have half the divisions each way: a quarter of the vertices.
    Roundness round{RoundSegments, SphereRings, CylinderSides};
    if (detail == MeshDetail::Coarse) round = {RoundSegments / 2, SphereRings / 2, CylinderSides / 2};
    if (detail == MeshDetail::Tiny) round = {6, 4, 6};
    switch (shape) {
    case Shape::Box: return Box();
    case Shape::Sphere: return Sphere(round);
    case Shape::Cylinder: return Cylinder(round);
    case Shape::Capsule: return Capsule(round);
    }
    return Box();
}

}  // namespace engine
