#pragma once

namespace engine {

// Size of the running world's screen in pixels (1920x1080 until set). A window or headset
// backend sets it; tests set it directly. Main thread only.
class Screen {
public:
    static int width();
    static int height();
    // Also resizes the screen's frame target.
    static void SetResolution(int width, int height);
};

}  // namespace engine
