/*
 * Builds and caches the shader programs the scene is drawn with. ScenePrograms::Get turns feature
 * bits into a cache slot, Build puts the matching #defines in front of the shared shader text, and
 * BuildProgram compiles and links it. A variant that fails is remembered, and Plain's program is
 * handed out in its place from then on. Each GLProgram owns its OpenGL program and looks up its
 * uniform locations once, on construction. Apart from constructing ScenePrograms, this needs a
 * current OpenGL context.
 */
#include "engine/opengl/internal/GLProgram.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/platform/Log.h"

namespace engine::opengl {

namespace {

// The variant's features come as #defines after the version line.
// Lighting is per vertex, which is exact on the flat faces of blocks and close on round
// bodies. Fog follows the depth along the view, which varies linearly over a face and so
// interpolates exactly.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uViewForward;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
#ifdef LIT
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vLight = uAmbient + uLightColor * max(dot(normal, -uLightDirection), 0.0);
#else
    vLight = vec3(1.0);
#endif
    vDepth = dot(world.xyz - uEye, uViewForward);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSceneFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 color = uColor * vColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef LIT
    color.rgb *= vLight;
#endif
#ifdef FOGGED
    float amount = clamp((vDepth - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
    color.rgb = mix(color.rgb, uFogColor, amount);
#endif
    fragColor = color;
}
)";

// The engine's plain program: colour only, which any 3.3 driver compiles.
constexpr const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor * vColor; }
)";

// The reported length counts the terminating null and is 0 when there is no log, hence the minimum
// of one byte. Returning through c_str() cuts the string at that null.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

// Returns 0 on failure and adds to `log` rather than replacing it, so the output of several stages
// collects in one message.
GLuint Compile(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log += InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

// 0 with the compiler's or linker's output in `log` when building failed.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string& log) {
    // Both stages are compiled even if the first fails, so one message shows the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    GLuint program = 0;
    if (vs != 0 && fs != 0) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log += InfoLog(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a linked program is only marked here and goes away with the
    // program. After a failure this frees whichever stage did compile.
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return program;
}

}  // namespace

ScenePrograms::ScenePrograms(std::string fragment) : m_fragment(fragment.empty() ? kSceneFragment : std::move(fragment)) {}

GLProgram& ScenePrograms::Get(unsigned features) {
    // Three feature bits give indices 0 to 7, matching the arrays of eight: Textured | Fogged is 1
    // + 4 = 5. The mask keeps stray higher bits from indexing past the end.
    features &= 7u;
    if (m_fellBack[features]) return Plain();
    if (!m_variants[features]) {
        m_variants[features] = Build(features);
        if (!m_variants[features]) {
            // Without this mark a broken variant would be compiled again on every call.
            m_fellBack[features] = true;
            return Plain();
        }
    }
    return *m_variants[features];
}

std::unique_ptr<GLProgram> ScenePrograms::Build(unsigned features) {
    // GLSL wants #version ahead of everything but comments and blank space, so it leads the
    // header. Both stages get the same header, which keeps their #ifdef branches in step.
    std::string header = "#version 330 core\n";
    if (features & Textured) header += "#define TEXTURED\n";
    if (features & Lit) header += "#define LIT\n";
    if (features & Fogged) header += "#define FOGGED\n";
    const std::string vertex = header + kSceneVertex, fragment = header + m_fragment;
    std::string log;
    // The constructor is private and open only to this friend class, so std::make_unique could not
    // call it.
    if (const GLuint id = BuildProgram(vertex.c_str(), fragment.c_str(), log)) return std::unique_ptr<GLProgram>(new GLProgram(id));
    if (!m_reported) Log::Error("The scene shader did not compile; drawing with the plain shader:\n" + log);
    m_reported = true;
    return nullptr;
}

GLProgram& ScenePrograms::Plain() {
    if (!m_plain) {
        std::string log;
        const GLuint id = BuildProgram(kPlainVertex, kPlainFragment, log);
        // Nothing is left to fall back on, so this failure reaches the caller of Get.
        if (id == 0) throw std::runtime_error("The plain shader did not compile:\n" + log);
        m_plain.reset(new GLProgram(id));
    }
    return *m_plain;
}

GLProgram::GLProgram(GLuint id) : m_id(id) {
    // The lookup gives -1 for uniforms the linker dropped as unused, such as uNormalMatrix in a
    // variant without LIT.
    const auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    model = at("uModel");
    viewProjection = at("uViewProjection");
    normalMatrix = at("uNormalMatrix");
    color = at("uColor");
    texture = at("uTexture");
    lightDirection = at("uLightDirection");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    fogColor = at("uFogColor");
    fogStart = at("uFogStart");
    fogEnd = at("uFogEnd");
    eye = at("uEye");
    viewForward = at("uViewForward");
}

void GLProgram::Attribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    // The offset travels as a pointer but counts bytes into the buffer bound to GL_ARRAY_BUFFER.
    // That buffer and the layout are recorded in the bound vertex array, so both must be bound
    // before this call.
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

GLProgram::~GLProgram() { glDeleteProgram(m_id); }

}  // namespace engine::opengl
