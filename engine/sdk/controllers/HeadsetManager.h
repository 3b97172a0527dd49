#pragma once

namespace engine::sdk {

// Stand-in for the other headset family's manager: whether its display is present, and the
// system's quit-to-home dialog, which here is only recorded (there is no home to go to).
class HeadsetManager {
public:
    static bool isHmdPresent();
    // Asks the headset system to show its quit confirmation; logged and counted.
    static void PlatformUIConfirmQuit();
    // How many times the world asked for it.
    static int confirmQuitRequests();

    // The unlit, alpha-blended single-colour shader this family's utilities supply; the render
    // layer finds it by this name.
    static constexpr const char* kUnlitTransparentColorShader = "Oculus/Unlit Transparent Color";
};

}  // namespace engine::sdk
