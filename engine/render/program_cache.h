// Linked shader programs kept between runs in the user's cache folder: a start loads its programs from there
// instead of compiling GLSL (with Mesa the first compile of a process alone costs ~8 ms and 6 MB of heap).
#pragma once

#include "engine/core/result.h"
#include "engine/render/gl_program.h"

#include <filesystem>
#include <string_view>

namespace engine {

class ProgramCache {
public:
    // Keeps nothing: every program is built from its sources.
    ProgramCache() = default;
    // Keeps the programs in `folder`, made when the first one is written.
    explicit ProgramCache(std::filesystem::path folder) : folder(std::move(folder)) {}

    // The program kept for these sources and this GL driver, else GlProgram::Build's, kept for the next run. A kept
    // file that does not load (another driver, a damaged file) is built anew and replaced; a folder that cannot be
    // written only means nothing is kept. Needs a current GL context.
    Result<GlProgram> Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                            GlslDialect dialect = GlslDialect::Current) const;

private:
    std::filesystem::path folder;
};

// $XDG_CACHE_HOME/coaster/programs, else ~/.cache/coaster/programs; empty (nothing kept) without either.
std::filesystem::path UserProgramCacheFolder();

}  // namespace engine
