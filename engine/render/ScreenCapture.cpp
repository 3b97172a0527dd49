/*
 * Reads the current world's screen pixels, optionally enlarges them in memory, and encodes them as
 * a PNG on disk. Failures are logged and returned as false.
 */
#include "engine/render/ScreenCapture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Nearest-pixel enlargement of a four-byte-per-pixel image. With width 2 and factor 3, output
// pixel (4, 5) comes from source pixel (1, 1): from = (1 * 2 + 1) * 4 = 12, written at 5 * 24 + 4
// * 4 = 136.
std::vector<std::uint8_t> Enlarge(const FrameTarget& image, int factor) {
    const std::size_t width = static_cast<std::size_t>(image.width());
    const std::size_t f = static_cast<std::size_t>(factor);
    std::vector<std::uint8_t> out(image.pixels().size() * f * f);
    const std::size_t outRow = width * f * 4;
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height()) * f; ++y) {
        for (std::size_t x = 0; x < width * f; ++x) {
            const std::size_t from = ((y / f) * width + x / f) * 4;
            std::copy_n(image.pixels().begin() + static_cast<std::ptrdiff_t>(from), 4,
                        out.begin() + static_cast<std::ptrdiff_t>(y * outRow + x * 4));
        }
    }
    return out;
}

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    const FrameTarget& screen = World::Current().GetSystem<RenderSystem>().ReadScreen();
    const int factor = std::max(superSize, 1);
    std::filesystem::path file(path);
    // An absolute path is used unchanged.
    if (file.is_relative()) file = std::filesystem::path(Application::persistentDataPath()) / file;
    if (screen.width() == 0 || screen.height() == 0) {
        Log::Error("Screenshot not saved to " + file.string() + ": the screen is empty");
        return false;
    }
    const std::vector<std::uint8_t> pixels = factor == 1 ? screen.pixels() : Enlarge(screen, factor);
    const int width = screen.width() * factor;
    // The last argument is the row length in bytes; rows are packed without padding, so it is the
    // enlarged width times 4. The writer returns 0 on failure.
    if (stbi_write_png(file.string().c_str(), width, screen.height() * factor, 4, pixels.data(), width * 4) == 0) {
        Log::Error("Screenshot not saved to " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
