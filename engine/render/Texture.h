#pragma once

#include <memory>
#include <string>

#include "engine/render/FrameTarget.h"

namespace engine {

// An image a material or camera can use. Textures are assets, shared through std::shared_ptr;
// they are not scene objects.
class Texture {
public:
    virtual ~Texture() = default;
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    FrameTarget& image() { return m_image; }
    const FrameTarget& image() const { return m_image; }

protected:
    Texture(int width, int height) : m_image(width, height) {}

private:
    std::string m_name;
    FrameTarget m_image;
};

// A texture filled by code (or by a loader).
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height) : Texture(width, height) {}
    Color GetPixel(int x, int y) const { return image().GetPixel(x, y); }
    void SetPixel(int x, int y, const Color& color) { image().SetPixel(x, y, color); }
};

// A texture a camera draws into instead of the screen.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24) : Texture(width, height), m_depth(depthBits) {}
    int depth() const { return m_depth; }

private:
    int m_depth;
};

}  // namespace engine
