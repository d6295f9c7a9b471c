// The scene's shader programs: GLSL written once for GL 3.3 core and GL ES 3.0 (GlProgram adds the #version line).
#pragma once

#include "engine/render/gl_program.h"
#include "engine/render/program_cache.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

enum class SceneProgram { Shape, ShapeShadow, Sky, Particle, Sprite };
inline constexpr std::array<SceneProgram, 5> AllScenePrograms{SceneProgram::Shape, SceneProgram::ShapeShadow,
                                                              SceneProgram::Sky, SceneProgram::Particle,
                                                              SceneProgram::Sprite};

struct SceneShaderSource {
    std::string_view name;  // names the program in build errors
    std::string vertex;
    std::string fragment;
};

// Every program reads the frame's `Scene` uniform block (scene_uniforms.h).
SceneShaderSource SceneShader(SceneProgram program);

// Builds the program (through `programs`, which may have it from an earlier run) with its `Scene` block bound to
// SceneUniformBinding; empty with `error` set when it does not build.
Result<GlProgram> BuildSceneProgram(SceneProgram program, GlslDialect dialect = GlslDialect::Current,
                                    const ProgramCache& programs = ProgramCache());

}  // namespace engine
