#pragma once

namespace engine {

// The size of the running world's screen in pixels (1920 x 1080 until set). A window or headset
// front end sets it when its display changes; tests set what they need. The render system sizes
// its frame target from it. Main thread only.
class Screen {
public:
    static int width();
    static int height();
    // width / height; 1 while the height is 0.
    static float aspect();
    static void SetResolution(int width, int height);
};

}  // namespace engine
