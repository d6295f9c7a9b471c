/*
 * Holds the UI's vertex and fragment shader sources and builds them into a program through the
 * given cache.
 */
#include "engine/render/ui_shaders.h"

namespace engine {

namespace {

// Positions 0..u_screen map to -1..1, so x 960 on a 1920 wide screen lands at 0. The tint is
// multiplied by its alpha here to match the premultiplied texels.
constexpr const char* Vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A slight negative bias keeps text crisp when its mipmaps shrink it.
constexpr const char* Fragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv, -0.5) * v_color;
}
)";

}  // namespace

Result<GlProgram> BuildUiProgram(GlslDialect dialect, const ProgramCache& programs) {
    return programs.Build("ui", Vertex, Fragment, dialect);
}

}  // namespace engine
