#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::opengl {

// One linked shader program with the uniforms the drawers set. A uniform the program lacks has
// location -1, which OpenGL ignores, so every variant takes the same calls.
class GLProgram {
public:
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    ~GLProgram();

    GLuint id() const { return m_id; }
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, texture = -1, lightDirection = -1,
          lightColor = -1, ambient = -1, fogColor = -1, fogStart = -1, fogEnd = -1, eye = -1,
          viewForward = -1;
    // Which camera's values the scene uniforms hold (see ScenePrograms); 0: none.
    std::uint64_t sceneStamp = 0;

    // Attribute slots shared by every program and vertex layout.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
    // Feeds `slot` from `components` floats at `offset` bytes into each vertex of the bound
    // vertex buffer.
    static void Attribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset);

private:
    friend class ScenePrograms;
    explicit GLProgram(GLuint id);

    GLuint m_id;
};

// The scene shader in its variants, each built on first use. A software rasteriser pays for a
// texture lookup or lighting even where a branch skips it, so each feature is compiled in only
// where it is used. A variant that does not compile or link logs the compiler's output (the
// first time only) and draws with the engine's plain colour program instead.
class ScenePrograms {
public:
    enum Feature : unsigned { Textured = 1u, Lit = 2u, Fogged = 4u };

    // `fragment` replaces the scene's fragment shader body (after the version and feature
    // lines) when given, so a shader that does not compile can be tried.
    explicit ScenePrograms(std::string fragment = {});
    ScenePrograms(const ScenePrograms&) = delete;
    ScenePrograms& operator=(const ScenePrograms&) = delete;

    GLProgram& Get(unsigned features);

private:
    std::unique_ptr<GLProgram> Build(unsigned features);
    GLProgram& Plain();

    std::string m_fragment;
    std::array<std::unique_ptr<GLProgram>, 8> m_variants;
    std::unique_ptr<GLProgram> m_plain;
    std::array<bool, 8> m_fellBack{};
    bool m_reported = false;
};

}  // namespace engine::opengl
