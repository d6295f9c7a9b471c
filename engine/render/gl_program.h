// A linked shader program from GLSL sources written once for both GL 3.3 core and GL ES 3.0.
#pragma once

#include "engine/core/result.h"
#include "engine/render/gl_handles.h"

#include <string>
#include <string_view>

namespace engine {

// Which #version line the sources get: the current context's, or one of the two on purpose (tests check
// that every shader also builds as GL ES 3.0, which desktop Mesa accepts).
enum class GlslDialect { Current, Desktop, Es };

class GlProgram {
public:
    GlProgram() = default;
    // Takes over a program linked already (from a kept binary).
    explicit GlProgram(GlProgramHandle linked) : program(std::move(linked)) {}

    // The sources start without a #version line: the one for the current context is put in front (with a
    // default float precision on GL ES). Fails naming `name` and the compiler's words when a stage does not
    // compile or the program does not link.
    static Result<GlProgram> Build(std::string_view name, std::string_view vertexSource,
                                   std::string_view fragmentSource, GlslDialect dialect = GlslDialect::Current);

    GLuint id() const { return program.get(); }
    explicit operator bool() const { return static_cast<bool>(program); }
    void Use() const { glUseProgram(program.get()); }
    // -1 when the program has no such uniform (the compiler may drop unused ones); look up once, keep the answer.
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program.get(), uniformName); }

    // The lines the sources get in front of them.
    static std::string_view VersionHeader(GlslDialect dialect = GlslDialect::Current);

private:
    GlProgramHandle program;
};

}  // namespace engine
