#include "engine/render/program_cache.h"

#include "engine/platform/raster_threads.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

namespace {

// A kept file: this tag, the key of its sources and driver, the driver's binary format, then the binary.
constexpr std::array<char, 8> Tag{'c', 'o', 'a', 's', 't', 'p', 'g', '1'};
constexpr std::size_t HeaderSize = Tag.size() + sizeof(std::uint64_t) + sizeof(std::uint32_t);

// FNV-1a: stable from run to run and build to build, unlike std::hash.
class Fnv1a {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            value ^= static_cast<unsigned char>(c);
            value *= 1099511628211ull;
        }
        // A separator, so that ("ab", "c") and ("a", "bc") differ.
        value ^= 0xffu;
        value *= 1099511628211ull;
    }
    std::uint64_t result() const { return value; }

private:
    std::uint64_t value = 14695981039346656037ull;
};

std::string_view GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}

bool BinariesSupported() {
    const bool api = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                                           : epoxy_gl_version() >= 30;
    if (!api) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

bool FormatOffered(GLenum format) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    std::vector<GLint> formats(static_cast<std::size_t>(std::max(count, 0)));
    if (!formats.empty()) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
    return std::find(formats.begin(), formats.end(), static_cast<GLint>(format)) != formats.end();
}

std::uint64_t KeyOf(std::string_view vertexSource, std::string_view fragmentSource, GlslDialect dialect) {
    Fnv1a key;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) key.Add(GlString(name));
    // A driver's binaries may depend on the processors the process may run on: llvmpipe's refuse to load in a
    // process with another count. Runs pinned differently (tests, benchmarks) then keep files of their own
    // rather than replacing each other's at every start.
    key.Add(std::to_string(ProcessorsWeMayUse()));
    key.Add(GlProgram::VersionHeader(dialect));
    key.Add(vertexSource);
    key.Add(fragmentSource);
    return key.result();
}

template <typename T>
T ReadAt(const std::vector<char>& bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// The kept program, or an empty one when there is none that loads.
GlProgramHandle Load(const std::filesystem::path& file, std::uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() <= HeaderSize || !std::equal(Tag.begin(), Tag.end(), bytes.begin())) return {};
    if (ReadAt<std::uint64_t>(bytes, Tag.size()) != key) return {};
    const auto format = static_cast<GLenum>(ReadAt<std::uint32_t>(bytes, Tag.size() + sizeof(std::uint64_t)));
    if (!FormatOffered(format)) return {};
    GlProgramHandle program(glCreateProgram());
    glProgramBinary(program.get(), format, bytes.data() + HeaderSize, static_cast<GLsizei>(bytes.size() - HeaderSize));
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    // A binary the driver refuses leaves an error behind; the program is built from its sources instead.
    while (glGetError() != GL_NO_ERROR) {
    }
    return {};
}

// Written beside and renamed into place, so that a run reading at the same time sees the whole file or none.
void Keep(const std::filesystem::path& file, std::uint64_t key, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> bytes(HeaderSize + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + HeaderSize);
    if (written <= 0) return;
    bytes.resize(HeaderSize + static_cast<std::size_t>(written));
    std::copy(Tag.begin(), Tag.end(), bytes.begin());
    const auto format32 = static_cast<std::uint32_t>(format);
    std::memcpy(bytes.data() + Tag.size(), &key, sizeof key);
    std::memcpy(bytes.data() + Tag.size() + sizeof key, &format32, sizeof format32);

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return;
    std::filesystem::path partial = file;
    partial += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) std::filesystem::remove(partial, error);
}

}  // namespace

Result<GlProgram> ProgramCache::Build(std::string_view name, std::string_view vertexSource,
                                      std::string_view fragmentSource, GlslDialect dialect) const {
    if (folder.empty() || !BinariesSupported()) return GlProgram::Build(name, vertexSource, fragmentSource, dialect);
    const std::uint64_t key = KeyOf(vertexSource, fragmentSource, dialect);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    const std::filesystem::path file = folder / (std::string(hex) + ".bin");
    if (GlProgramHandle kept = Load(file, key)) return GlProgram(std::move(kept));
    Result<GlProgram> built = GlProgram::Build(name, vertexSource, fragmentSource, dialect);
    if (built) Keep(file, key, built->id());
    return built;
}

std::filesystem::path UserProgramCacheFolder() {
    const char* const cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/') return std::filesystem::path(cacheHome) / "coaster" / "programs";
    const char* const home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".cache" / "coaster" / "programs";
    return {};
}

}  // namespace engine
