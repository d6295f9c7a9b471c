// The device settings the game asks for: target frame rate and screen sleep time-out (applied by the window run).
#pragma once

namespace engine {

struct DeviceSettings {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    int targetFrameRate = -1;  // -1: the platform's default
    int sleepTimeout = SystemSetting;
};

}  // namespace engine
