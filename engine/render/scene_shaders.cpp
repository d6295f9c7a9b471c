#include "engine/render/scene_shaders.h"

#include "engine/render/scene_uniforms.h"

namespace engine {

namespace {

// Mirrors SceneUniforms.
constexpr std::string_view SceneBlock = R"(
layout(std140) uniform Scene {
    mat4 u_viewProjection;
    mat4 u_inverseViewProjection;
    mat4 u_lightViewProjection;
    vec4 u_cameraPosition;
    vec4 u_cameraRight;
    vec4 u_cameraUp;
    vec4 u_towardsSun;
    vec4 u_sunColor;
    vec4 u_skyAmbient;
    vec4 u_groundAmbient;
    vec4 u_horizon;
    vec4 u_zenith;
    vec4 u_shadowParameters;
};
)";

// Exponential-squared fog towards the horizon's colour: the squared distance needs no square root.
constexpr std::string_view FogFunction = R"(
vec3 Fogged(vec3 color, vec3 worldPosition) {
    vec3 away = worldPosition - u_cameraPosition.xyz;
    float density = u_cameraPosition.w;
    return mix(u_horizon.rgb, color, exp(-dot(away, away) * density * density));
}
)";

// Unit mesh, per-instance model matrix (with the shape's centre), the normals' matrix (cofactors of the model
// matrix with the size, so non-uniform sizes keep normals right), size and colour. size.w moves a capsule's
// halves apart by its straight part.
constexpr std::string_view ShapeAttributes = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_hemisphere;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec3 a_normal0;
layout(location = 8) in vec3 a_normal1;
layout(location = 9) in vec3 a_normal2;
layout(location = 10) in vec4 a_size;
layout(location = 11) in vec4 a_color;

vec4 WorldPosition() {
    vec3 local = a_position * a_size.xyz + vec3(0.0, a_hemisphere * a_size.w, 0.0);
    return mat4(a_model0, a_model1, a_model2, a_model3) * vec4(local, 1.0);
}
)";

// The light is worked out per vertex: the shapes have no highlights, and their diffuse light varies smoothly
// enough over a facet to interpolate. Only the shadow and the fog, which change within a facet, are per pixel.
constexpr std::string_view ShapeVertex = R"(
out vec3 v_world;
out vec3 v_ambientLit;
out vec4 v_sunLit;
out vec3 v_shadow;

void main() {
    vec4 world = WorldPosition();
    vec3 normal = normalize(mat3(a_normal0, a_normal1, a_normal2) * a_normal);
    float sun = max(dot(normal, u_towardsSun.xyz), 0.0);
    // Looked up a little off the surface, more where the sun grazes it: no acne on slopes.
    vec4 shadow = u_lightViewProjection * vec4(world.xyz + normal * u_shadowParameters.y * (1.5 - sun), 1.0);
    v_shadow = shadow.xyz * 0.5 + 0.5;
    v_world = world.xyz;
    vec3 ambient = mix(u_groundAmbient.rgb, u_skyAmbient.rgb, normal.y * 0.5 + 0.5);
    v_ambientLit = a_color.rgb * ambient;
    v_sunLit = vec4(a_color.rgb * u_sunColor.rgb * sun, a_color.a);
    gl_Position = u_viewProjection * world;
}
)";

constexpr std::string_view ShapeFragment = R"(
uniform sampler2DShadow u_shadowMap;
in vec3 v_world;
in vec3 v_ambientLit;
in vec4 v_sunLit;
in vec3 v_shadow;
out vec4 o_color;

// One comparison, filtered linearly by the sampler into a 2 x 2 soft edge; the shadow fades out near the
// map's border so its end is never a line across the road.
float Sunlit() {
    if (u_towardsSun.w < 0.5) return 1.0;
    vec2 edge = min(v_shadow.xy, 1.0 - v_shadow.xy);
    float reach = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    if (reach <= 0.0 || v_shadow.z >= 1.0) return 1.0;
    return mix(1.0, texture(u_shadowMap, v_shadow), reach);
}

void main() {
    vec3 lit = v_ambientLit + v_sunLit.rgb * Sunlit();
    o_color = vec4(Fogged(lit, v_world), v_sunLit.a);
}
)";

// Depth only, from the sun.
constexpr std::string_view ShadowVertex = R"(
void main() {
    gl_Position = u_lightViewProjection * WorldPosition();
}
)";

constexpr std::string_view ShadowFragment = R"(
void main() {}
)";

// The part of the view above the horizon (SkyAreaOf), at the far plane; the view ray is affine over the screen, so it
// is interpolated and only normalised per pixel.
constexpr std::string_view SkyVertex = R"(
layout(location = 0) in vec2 a_corner;
out vec3 v_ray;

void main() {
    vec4 farPoint = u_inverseViewProjection * vec4(a_corner, 1.0, 1.0);
    vec4 nearPoint = u_inverseViewProjection * vec4(a_corner, -1.0, 1.0);
    v_ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(a_corner, 1.0, 1.0);
}
)";

constexpr std::string_view SkyFragment = R"(
in vec3 v_ray;
out vec4 o_color;

void main() {
    vec3 direction = normalize(v_ray);
    float height = clamp(direction.y, 0.0, 1.0);
    // Quick to turn blue above the horizon, yet without a crease at it.
    float up = 1.0 - height;
    vec3 color = mix(u_horizon.rgb, u_zenith.rgb, 1.0 - up * up * up);
    // A faint glow around the sun: glow to the 48th, squared up from its cube (cheaper per pixel than pow).
    float glow = max(dot(direction, u_towardsSun.xyz), 0.0);
    float glow6 = glow * glow * glow;
    glow6 *= glow6;
    float glow48 = glow6 * glow6;
    glow48 *= glow48;
    glow48 *= glow48;
    color += u_sunColor.rgb * (glow48 * 0.35);
    o_color = vec4(color, 1.0);
}
)";

// Camera-facing quads: the corner runs -0.5..0.5; position and size (w), colour (alpha already faded).
constexpr std::string_view ParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_particle;
layout(location = 2) in vec4 a_color;
out vec2 v_corner;
out vec4 v_color;
out vec3 v_world;

void main() {
    vec3 world = a_particle.xyz + (u_cameraRight.xyz * a_corner.x + u_cameraUp.xyz * a_corner.y) * a_particle.w;
    v_corner = a_corner * 2.0;
    v_color = a_color;
    v_world = world;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

constexpr std::string_view ParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
in vec3 v_world;
out vec4 o_color;

void main() {
    // A soft round dot rather than a square.
    float alpha = v_color.a * (1.0 - smoothstep(0.55, 1.0, length(v_corner)));
    if (alpha < 0.004) discard;
    o_color = vec4(Fogged(v_color.rgb, v_world), alpha);
}
)";

// A camera-facing quad per sprite: the pivot's world position, the area around it in metres (xMin, yMin,
// xMax, yMax, scaled), the texture coordinates of its corners (flips swap them), the tint.
constexpr std::string_view SpriteVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 a_pivot;
layout(location = 2) in vec4 a_area;
layout(location = 3) in vec4 a_uv;
layout(location = 4) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;

void main() {
    vec2 offset = mix(a_area.xy, a_area.zw, a_corner);
    vec3 world = a_pivot + u_cameraRight.xyz * offset.x + u_cameraUp.xyz * offset.y;
    v_uv = mix(a_uv.xy, a_uv.zw, a_corner);
    v_color = a_color;
    v_world = world;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

constexpr std::string_view SpriteFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
out vec4 o_color;

// The picture's texels are premultiplied by their alpha, and so is the result.
void main() {
    vec4 color = texture(u_texture, v_uv) * vec4(v_color.rgb * v_color.a, v_color.a);
    if (color.a < 0.004) discard;
    o_color = vec4(Fogged(color.rgb / color.a, v_world) * color.a, color.a);
}
)";

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts) joined += part;
    return joined;
}

}  // namespace

SceneShaderSource SceneShader(SceneProgram program) {
    switch (program) {
    case SceneProgram::Shape:
        return {"scene shapes", Join({SceneBlock, ShapeAttributes, ShapeVertex}), Join({SceneBlock, FogFunction, ShapeFragment})};
    case SceneProgram::ShapeShadow:
        return {"scene shadows", Join({SceneBlock, ShapeAttributes, ShadowVertex}), Join({ShadowFragment})};
    case SceneProgram::Sky: return {"scene sky", Join({SceneBlock, SkyVertex}), Join({SceneBlock, SkyFragment})};
    case SceneProgram::Particle:
        return {"scene particles", Join({SceneBlock, ParticleVertex}), Join({SceneBlock, FogFunction, ParticleFragment})};
    case SceneProgram::Sprite:
        return {"scene sprites", Join({SceneBlock, SpriteVertex}), Join({SceneBlock, FogFunction, SpriteFragment})};
    }
    return {};
}

Result<GlProgram> BuildSceneProgram(SceneProgram program, GlslDialect dialect, const ProgramCache& programs) {
    const SceneShaderSource source = SceneShader(program);
    Result<GlProgram> built = programs.Build(source.name, source.vertex, source.fragment, dialect);
    if (!built) return built;
    const GLuint block = glGetUniformBlockIndex(built->id(), "Scene");
    // The shadow pass's fragment stage reads nothing of the frame, but its vertex stage does.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(built->id(), block, SceneUniformBinding);
    return built;
}

}  // namespace engine
