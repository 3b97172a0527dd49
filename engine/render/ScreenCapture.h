#pragma once

#include <string>

namespace engine {

// Saves the screen as the last frame left it.
class ScreenCapture {
public:
    // Writes a PNG of the screen's frame target, each pixel repeated `superSize` times in both
    // directions (values below 1 count as 1). A relative path is taken under
    // Application::persistentDataPath(). False, with a logged error, when the file could not be
    // written. Main thread only.
    [[nodiscard]] static bool CaptureScreenshot(const std::string& path, int superSize = 1);
};

}  // namespace engine
