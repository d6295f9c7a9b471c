// The registry of scenes by name and the loads: at once, or at the end of the frame that asked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class World;

class SceneLoader {
public:
    using Builder = std::function<void(World&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Remembers a load for the end of the frame. False (and a log line) for an unknown name.
    bool Request(std::string_view name);
    // Destroys the scene (but what is kept through loads) and builds the named one.
    void CarryOut(World& world, const std::string& name);
    // The load asked for during the frame, if any.
    void CarryOutRequested(World& world);

    const std::string& activeName() const { return sceneName; }
    int loadCount() const { return loads; }

private:
    std::map<std::string, Builder, std::less<>> builders;
    std::string sceneName;
    std::string pending;
    int loads = 0;
};

}  // namespace engine
