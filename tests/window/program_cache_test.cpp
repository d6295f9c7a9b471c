/*
 * Runs the program cache on a live GL context and a temporary folder, and judges it by the colour
 * a returned program draws, the files in the folder and their write times. To tell a load from a
 * build, a test sets the kept file an hour back and builds again: an unchanged time means the file
 * was loaded. Other tests vary the sources, the dialect and the processor count, damage the file,
 * or put something in the folder's place.
 */
#include "engine/render/gl_handles.h"
#include "engine/render/program_cache.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/window/gl_context.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A triangle over the whole target in one colour, with no vertex data.
constexpr const char* Vertex =
    "void main() { vec2 corner = vec2(gl_VertexID == 1 ? 4.0 : -1.0, gl_VertexID == 2 ? 4.0 : -1.0);\n"
    "    gl_Position = vec4(corner, 0.0, 1.0); }\n";
constexpr const char* Fragment = "out vec4 o_color;\nvoid main() { o_color = vec4(0.2, 0.4, 0.6, 1.0); }\n";

// Taking an error code makes a missing folder an empty list and not an exception, which matters
// when a failed build has left no folder behind. The order is the file system's own, so the tests
// take the first path only after checking that there is just one.
std::vector<fs::path> KeptFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
    return files;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next cache call opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The colour the program draws into a small target.
std::array<int, 3> Drawn(const engine::GlProgram& program) {
    const engine::GlTexture color = engine::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const engine::GlFramebuffer target = engine::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, target.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.get(), 0);
    glViewport(0, 0, 4, 4);
    const engine::GlVertexArray empty = engine::MakeVertexArray();
    // A core profile context refuses to draw with no vertex array bound, even when the shader
    // reads no attributes.
    glBindVertexArray(empty.get());
    program.Use();
    // Vertex turns the vertex numbers 0, 1 and 2 into the corners (-1, -1), (4, -1) and (-1, 4).
    // The long edge runs along x + y = 3, and the target's far corner (1, 1) sums to 2, so the
    // whole target is covered, the pixel read below included.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::array<unsigned char, 4> pixel{};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    return {pixel[0], pixel[1], pixel[2]};
}

// Fragment's 0.2, 0.4 and 0.6 times 255. Eight-bit channels hold these exactly, so the tests
// compare without a tolerance.
constexpr std::array<int, 3> Expected{51, 102, 153};

// Set back in time, so that a file the cache writes again shows a new time.
void Age(const fs::path& file) { fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1)); }

// The order of the members matters: folder is made from temp and cache from folder, and gl comes
// first so that the context is there before them and goes last.
class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    coaster_test::GlContext gl;
    coaster_test::TempFolder temp;
    const fs::path folder = temp.path() / "programs";
    const engine::ProgramCache cache{folder};
};

TEST_F(ProgramCacheTest, AProgramIsKeptOnceAndLoadedBackFromTheFileTheNextTime) {
    const auto built = cache.Build("plain", Vertex, Fragment);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(Drawn(*built), Expected);
    const std::vector<fs::path> kept = KeptFiles(folder);
    ASSERT_EQ(kept.size(), 1u);
    Age(kept[0]);
    // Read back from the file and not computed, since a file system may round the time it stores.
    const auto aged = fs::last_write_time(kept[0]);

    const auto loaded = cache.Build("plain", Vertex, Fragment);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(Drawn(*loaded), Expected);
    EXPECT_EQ(fs::last_write_time(kept[0]), aged) << "loaded, not built and written again";
    EXPECT_EQ(KeptFiles(folder).size(), 1u);

    // Other sources, or the same ones for the other dialect, are another program.
    ASSERT_TRUE(cache.Build("plain", Vertex, "out vec4 o_color;\nvoid main() { o_color = vec4(1.0); }\n").ok());
    ASSERT_TRUE(cache.Build("plain", Vertex, Fragment, engine::GlslDialect::Es).ok());
    EXPECT_EQ(KeptFiles(folder).size(), 3u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// On this thread only, for as long as it lives: the processors of its affinity but the first.
class OneProcessorLess {
public:
    OneProcessorLess() {
        sched_getaffinity(0, sizeof(before), &before);
        cpu_set_t fewer = before;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &fewer)) {
                CPU_CLR(cpu, &fewer);
                break;
            }
        }
        // An affinity of {0, 1, 2, 3} becomes {1, 2, 3}. One of {2} becomes empty: then nothing is
        // set and applied stays false, which tells the test to skip and the destructor to restore
        // nothing.
        applied = CPU_COUNT(&fewer) > 0 && sched_setaffinity(0, sizeof(fewer), &fewer) == 0;
    }
    ~OneProcessorLess() {
        if (applied) sched_setaffinity(0, sizeof(before), &before);
    }
    bool applied = false;

private:
    cpu_set_t before;
};

TEST_F(ProgramCacheTest, ARunOnAnotherNumberOfProcessorsKeepsAFileOfItsOwn) {
    ASSERT_TRUE(cache.Build("plain", Vertex, Fragment).ok());
    ASSERT_EQ(KeptFiles(folder).size(), 1u);
    const fs::path first = KeptFiles(folder)[0];
    Age(first);
    const auto aged = fs::last_write_time(first);
    {
        // Lives only to the end of this block, so that the last build of the test runs with the
        // old affinity again and can find the first file.
        const OneProcessorLess fewer;
        if (!fewer.applied) GTEST_SKIP() << "this process may run on one processor only";
        const auto built = cache.Build("plain", Vertex, Fragment);
        ASSERT_TRUE(built.ok()) << built.error();
        EXPECT_EQ(Drawn(*built), Expected);
        EXPECT_EQ(KeptFiles(folder).size(), 2u);
        EXPECT_EQ(fs::last_write_time(first), aged) << "the other run's file stays as it was";
    }
    ASSERT_TRUE(cache.Build("plain", Vertex, Fragment).ok());
    EXPECT_EQ(KeptFiles(folder).size(), 2u);
    EXPECT_EQ(fs::last_write_time(first), aged) << "loaded back, not built and written again";
}

TEST_F(ProgramCacheTest, AKeptFileThatDoesNotLoadIsBuiltAnewAndReplaced) {
    ASSERT_TRUE(cache.Build("plain", Vertex, Fragment).ok());
    ASSERT_EQ(KeptFiles(folder).size(), 1u);
    const fs::path file = KeptFiles(folder)[0];
    const std::string good = Read(file);
    ASSERT_GT(good.size(), 20u);
    std::string foreignBinary = good;
    // The first 20 bytes stay as written; XOR with a nonzero value changes each byte after them.
    for (std::size_t i = 20; i < foreignBinary.size(); ++i) foreignBinary[i] = static_cast<char>(foreignBinary[i] ^ 0x5a);
    std::string otherKey = good;
    otherKey[8] = static_cast<char>(otherKey[8] ^ 1);
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"not ours", "PNG\r\n and more bytes than a header"},
        {"cut short", good.substr(0, 24)},
        {"another key", otherKey},
        {"a binary the driver refuses", foreignBinary},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        Write(file, damage.bytes);
        const auto rebuilt = cache.Build("plain", Vertex, Fragment);
        ASSERT_TRUE(rebuilt.ok()) << rebuilt.error();
        EXPECT_EQ(Drawn(*rebuilt), Expected);
        // Byte for byte the same, which counts on the driver giving the same binary for the same
        // sources.
        EXPECT_EQ(Read(file), good) << "replaced by the program built anew";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ProgramCacheTest, ABrokenSourceFailsAsBeforeAndNothingIsKept) {
    const auto broken = cache.Build("broken", Vertex, "void main() { nonsense; }\n");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("broken: the fragment shader does not compile"), std::string::npos) << broken.error();
    EXPECT_TRUE(KeptFiles(folder).empty());
}

TEST_F(ProgramCacheTest, WithoutAFolderToWriteProgramsAreStillBuilt) {
    // A file where the folder would be: nothing can be kept.
    Write(folder, "in the way");
    const auto built = cache.Build("plain", Vertex, Fragment);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(Drawn(*built), Expected);
    EXPECT_TRUE(fs::is_regular_file(folder));
    // And a cache of no folder keeps nothing anywhere.
    const auto plain = engine::ProgramCache().Build("plain", Vertex, Fragment);
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(Drawn(*plain), Expected);
}

}  // namespace
