#include "engine/opengl/internal/GLProgram.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/platform/Log.h"

namespace engine::opengl {

namespace {

constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 color = uColor * vColor;
    if (uTextured) color *= texture(uTexture, vUv);
    if (uLit) {
        float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        color.rgb *= uAmbient + uLightColor * facing;
    }
    if (uFog) {
        float amount = clamp((distance(vWorld, uEye) - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
        color.rgb = mix(color.rgb, uFogColor, amount);
    }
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

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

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

}  // namespace

GLuint GLProgram::Build(const char* vertex, const char* fragment, std::string& log) {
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
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return program;
}

std::unique_ptr<GLProgram> GLProgram::Scene() {
    std::string log;
    if (const GLuint scene = Build(kSceneVertex, kSceneFragment, log)) return std::unique_ptr<GLProgram>(new GLProgram(scene));
    Log::Error("The scene shader did not compile; drawing with the plain shader:\n" + log);
    log.clear();
    if (const GLuint plain = Build(kPlainVertex, kPlainFragment, log)) return std::unique_ptr<GLProgram>(new GLProgram(plain));
    throw std::runtime_error("The plain shader did not compile:\n" + log);
}

GLProgram::GLProgram(GLuint id) : m_id(id) {
    const auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    model = at("uModel");
    viewProjection = at("uViewProjection");
    normalMatrix = at("uNormalMatrix");
    color = at("uColor");
    texture = at("uTexture");
    textured = at("uTextured");
    lit = at("uLit");
    lightDirection = at("uLightDirection");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    fog = at("uFog");
    fogColor = at("uFogColor");
    fogStart = at("uFogStart");
    fogEnd = at("uFogEnd");
    eye = at("uEye");
}

void GLProgram::Attribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

GLProgram::~GLProgram() { glDeleteProgram(m_id); }

}  // namespace engine::opengl
