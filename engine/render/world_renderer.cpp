#include "engine/render/world_renderer.h"

#include "engine/anim/animator_runner.h"
#include "engine/core/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_list.h"
#include "engine/render/frustum.h"
#include "engine/render/gl.h"
#include "engine/render/particle_pass.h"
#include "engine/render/scene_atmosphere.h"
#include "engine/render/scene_uniforms.h"
#include "engine/render/shadow_map.h"
#include "engine/render/shape_pass.h"
#include "engine/render/sky_pass.h"
#include "engine/render/sprite_pass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine {

namespace {

// The shadow map's box is centred this far ahead of the camera, so it covers what the player looks at.
constexpr float ShadowFocusAhead = 25;

// The frame's camera: the main camera's matrices, or a level look at the horizon when there is none (the sky
// is all that is drawn then). A camera riding a moving body is drawn where the body is drawn. Gives its forward.
glm::vec3 ViewOf(const Camera* camera, float aspect, SceneUniforms& uniforms) {
    glm::mat4 view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    glm::vec3 position(0), right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    if (camera) {
        view = camera->drawnViewMatrix();
        projection = camera->projectionMatrix();
        const Transform& transform = camera->transform();
        position = transform.drawnPosition();
        const glm::quat rotation = transform.drawnRotation();
        right = rotation * glm::vec3(1, 0, 0);
        up = rotation * glm::vec3(0, 1, 0);
        forward = rotation * glm::vec3(0, 0, 1);
    }
    uniforms.viewProjection = projection * view;
    uniforms.inverseViewProjection = glm::inverse(uniforms.viewProjection);
    uniforms.cameraPosition = glm::vec4(position, atmosphere::FogDensity);
    uniforms.cameraRight = glm::vec4(right, 0);
    uniforms.cameraUp = glm::vec4(up, 0);
    return forward;
}

}  // namespace

struct WorldRenderer::State {
    SceneUniforms uniforms;
    GlBuffer uniformBuffer;
    ShapePass shapes;
    ShadowMap shadowMap;
    SkyPass sky;
    ParticlePass particles;
    SpritePass sprites;
    std::vector<const ParticleSystem*> emitters;  // kept between frames
};

WorldRenderer::WorldRenderer() = default;
WorldRenderer::~WorldRenderer() = default;

Result<void> WorldRenderer::Init(const ProgramCache& programs) {
    auto built = std::make_unique<State>();
    // In order, stopping at the first part that does not build.
    Result<void> part = built->shapes.Init(programs);
    if (part) part = built->shadowMap.Init();
    if (part) part = built->sky.Init(programs);
    if (part) part = built->particles.Init(programs);
    if (part) part = built->sprites.Init(programs);
    if (!part) return part;
    SceneUniforms& uniforms = built->uniforms;
    uniforms.towardsSun = glm::vec4(atmosphere::TowardsSun(), 0);
    uniforms.sunColor = glm::vec4(atmosphere::SunColor, 1);
    uniforms.skyAmbient = glm::vec4(atmosphere::SkyAmbient, 1);
    uniforms.groundAmbient = glm::vec4(atmosphere::GroundAmbient, 1);
    uniforms.horizon = glm::vec4(atmosphere::Horizon, 1);
    uniforms.zenith = glm::vec4(atmosphere::Zenith, 1);
    // A texel in map coordinates for the soft look-ups, and the normal offset: a texel and a half in metres.
    uniforms.shadowParameters = {1.0f / ShadowMap::Resolution, 1.5f * ShadowMap::Coverage / ShadowMap::Resolution, 0, 0};
    built->uniformBuffer = MakeBuffer();
    glBindBuffer(GL_UNIFORM_BUFFER, built->uniformBuffer.get());
    glBufferData(GL_UNIFORM_BUFFER, sizeof(SceneUniforms), &uniforms, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    built->emitters.reserve(16);
    state = std::move(built);
    return {};
}

// Leaves: depth test off, depth writes on, blending on (source alpha, one minus source alpha), no face
// culling, no program, vertex array or texture bound, texture unit 0 active, the caller's framebuffers bound.
void WorldRenderer::Draw(World& world, glm::ivec2 viewport) {
    last = {};
    GLint drawTarget = 0, readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    if (!state) {
        glDepthMask(GL_TRUE);
        glClearColor(atmosphere::Horizon.r, atmosphere::Horizon.g, atmosphere::Horizon.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    State& s = *state;
    const Camera* camera = world.mainCamera();
    const glm::vec2 screen = world.screenSize();
    const glm::vec3 forward = ViewOf(camera, screen.y > 0 ? screen.x / screen.y : 1.0f, s.uniforms);

    bool shadows = false;
    if (camera) {
        const glm::vec3 position = glm::vec3(s.uniforms.cameraPosition);
        s.uniforms.lightViewProjection =
            ShadowViewProjection(atmosphere::TowardsSun(), position + forward * ShadowFocusAhead);
        s.shapes.Prepare(world.service<RenderList>(), position, atmosphere::TowardsSun(),
                         Frustum(s.uniforms.viewProjection), Frustum(s.uniforms.lightViewProjection));
        world.service<AnimatorRunner>().CollectVisibleEmitters(s.emitters);
        s.particles.Prepare(s.emitters);
        s.sprites.Prepare(world.service<RenderList>(), position, forward);
        shadows = s.shapes.hasShadowCasters();
    }
    s.uniforms.towardsSun.w = shadows ? 1.0f : 0.0f;
    glBindBuffer(GL_UNIFORM_BUFFER, s.uniformBuffer.get());
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(SceneUniforms), &s.uniforms);
    glBindBufferBase(GL_UNIFORM_BUFFER, SceneUniformBinding, s.uniformBuffer.get());

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (shadows) {
        // Slope-scaled offset pushes the casters' depth back where the sun grazes them: no acne. Only the faces
        // towards the sun are drawn (the shapes are closed, so those are the nearest to it); seen from the sun,
        // they wind counter-clockwise.
        s.shadowMap.Begin();
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        s.shapes.DrawShadowCasters(last);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
    }
    glViewport(0, 0, viewport.x, viewport.y);
    glDepthMask(GL_TRUE);
    glClearColor(atmosphere::Horizon.r, atmosphere::Horizon.g, atmosphere::Horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
        glBindTexture(GL_TEXTURE_2D, s.shadowMap.texture());
        // The view matrix mirrors the left-handed world into GL's right-handed space, so outward faces wind
        // clockwise on screen.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        s.shapes.DrawOpaque(last);
    }
    // Behind everything: where the opaque shapes left the far depth above the horizon.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    s.sky.Draw(s.uniforms.inverseViewProjection, last);
    if (camera) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        s.shapes.DrawTransparent(last);
        glDisable(GL_CULL_FACE);
        s.particles.Draw(last);
        s.sprites.Draw(last);
        glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
