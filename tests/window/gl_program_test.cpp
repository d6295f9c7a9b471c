/*
 * Builds a tiny shader pair in both GLSL dialects on a live context, then swaps in a fragment
 * shader that cannot compile and checks that the error gives the program's name and the stage.
 */
#include "engine/render/gl_program.h"
#include "tests/window/gl_context.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Vertex = "layout(location = 0) in vec3 a_position;\nvoid main() { gl_Position = vec4(a_position, 1.0); }\n";
constexpr const char* Fragment = "out vec4 o_color;\nvoid main() { o_color = vec4(1.0); }\n";

TEST(GlProgram, BuildsForBothDialectsAndNamesTheFaultyStage) {
    coaster_test::GlContext gl;
    ASSERT_TRUE(gl.ok());
    for (const engine::GlslDialect dialect : {engine::GlslDialect::Current, engine::GlslDialect::Es}) {
        const engine::Result<engine::GlProgram> program = engine::GlProgram::Build("plain", Vertex, Fragment, dialect);
        // A Result can be ok and still hold an empty program, so both are checked; error() is read
        // only when the build failed.
        EXPECT_TRUE(program.ok() && *program) << (program.ok() ? "empty" : program.error());
    }
    const auto broken = engine::GlProgram::Build("broken", Vertex, "void main() { nonsense; }\n");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("broken: the fragment shader does not compile"), std::string::npos) << broken.error();
}

}  // namespace
