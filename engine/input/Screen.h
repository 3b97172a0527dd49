#pragma once

namespace engine {

// The size of the running world's screen in pixels (1920 x 1080 until set). The front end sets
// it when its window or the phone's display changes; tests set what they need. Main thread.
class Screen {
public:
    static int width();
    static int height();
    // width / height; 1 while the height is 0.
    static float aspect();
    static void SetResolution(int width, int height);
};

}  // namespace engine
