// Loads the window module from beside the executable and opens a window with it.
#include "app/window_session.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace app {

namespace {

constexpr const char* ModuleName = "coaster-window.so";

std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(ModuleName) : executable.parent_path() / ModuleName;
}

std::string LoaderError() {
    const char* message = dlerror();
    return message ? message : "unknown error";
}

engine::Result<const WindowModule*> LoadModule() {
    const std::filesystem::path path = ModulePath();
    // Every symbol bound now, so a module that does not fit this executable fails here, with the name, and not
    // mid-run. Never unloaded: the GL and sound libraries under it keep threads and exit handlers of their own.
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return engine::Failure{"the window module " + path.string() + " cannot be loaded: " + LoaderError()};
    using Entry = const WindowModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "coaster_window_module"));
    if (!entry) return engine::Failure{"the window module " + path.string() + " has no entry point: " + LoaderError()};
    return entry();
}

}  // namespace

WindowModuleLoad::WindowModuleLoad() : loading(std::async(std::launch::async, LoadModule)) {}

engine::Result<std::unique_ptr<WindowSession>> WindowModuleLoad::Open(glm::ivec2 size) {
    const engine::Result<const WindowModule*> module = loading.get();
    if (!module) return engine::Failure{"cannot open a window: " + module.error()};
    return (*module)->Open(size);
}

}  // namespace app
