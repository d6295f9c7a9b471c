// The coaster executable the end-to-end tests run: the one built beside the test program.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace coaster_test {

inline std::string CoasterExe() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path("coaster") : self.parent_path() / "coaster").string();
}

}  // namespace coaster_test
