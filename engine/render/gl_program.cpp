/*
 * Turns a pair of GLSL sources into a linked program. Each stage is compiled behind the dialect's
 * header lines, then both are attached and linked, and the program moves into the returned
 * GlProgram. A failure comes back as text with the given name and GL's info log. The stages are
 * raw GL names freed by hand on each path, while the program sits in an owning handle from its
 * creation.
 */
#include "engine/render/gl_program.h"

#include <array>
#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "no message";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log;
}

// A compiled stage, or why it does not compile.
Result<GLuint> CompileStage(GLenum stage, std::string_view name, std::string_view source, GlslDialect dialect) {
    const std::string_view header = GlProgram::VersionHeader(dialect);
    // The header is the first part because #version must come before any other code. Explicit
    // lengths go along since a string_view need not end in a null.
    const std::array<const GLchar*, 2> parts{header.data(), source.data()};
    const std::array<GLint, 2> lengths{static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    // The log has to be read before the shader is deleted.
    Failure failure{std::string(name) + ": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " shader does not compile: " + InfoLog(shader, false)};
    glDeleteShader(shader);
    return failure;
}

}  // namespace

std::string_view GlProgram::VersionHeader(GlslDialect dialect) {
    const bool desktop = dialect == GlslDialect::Current ? epoxy_is_desktop_gl() : dialect == GlslDialect::Desktop;
    if (desktop) return "#version 330 core\n";
    // GL ES gives fragment shaders no default precision for floats or shadow samplers, so both are
    // set here.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

Result<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertexSource,
                                   std::string_view fragmentSource, GlslDialect dialect) {
    const Result<GLuint> vertex = CompileStage(GL_VERTEX_SHADER, name, vertexSource, dialect);
    if (!vertex) return Failure{vertex.error()};
    const Result<GLuint> fragment = CompileStage(GL_FRAGMENT_SHADER, name, fragmentSource, dialect);
    if (!fragment) {
        // No handle owns the vertex stage, so this early return must free it.
        glDeleteShader(*vertex);
        return Failure{fragment.error()};
    }
    GlProgramHandle program(glCreateProgram());
    glAttachShader(program.get(), *vertex);
    glAttachShader(program.get(), *fragment);
    glLinkProgram(program.get());
    // The program keeps what it needs; the stages go either way.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The message is built while the handle still holds the program; returning then deletes
        // it.
        return Failure{std::string(name) + ": the shaders do not link: " + InfoLog(program.get(), true)};
    }
    GlProgram built;
    built.program = std::move(program);
    return built;
}

}  // namespace engine
