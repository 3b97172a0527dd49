/*
 * Draws cameras into one screen framebuffer or into their render textures, then finishes the frame
 * with the overlay canvases and shows it on the window if there is one. DrawCamera stores the
 * values of the current view in m_scene, and DrawOverlay's world-space commands reuse them, so it
 * has to follow the DrawCamera of the same camera. Use uploads m_scene to a program only when the
 * program's stamp differs from m_sceneStamp. Code that overwrites a program's view-projection
 * therefore sets its stamp to 0.
 */
#include "engine/opengl/internal/GLBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/opengl/OpenGLRenderer.h"
#include "engine/opengl/internal/EglContext.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateMode.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::opengl {

namespace {

// Shaders whose names say they ignore the light.
bool IsUnlit(const Shader& shader) {
    for (std::string_view prefix : {"Unlit/", "UI/", "Sprites/", "Particles/", "Oculus/", "Skybox/"}) {
        if (shader.name().starts_with(prefix)) return true;
    }
    return false;
}

const std::shared_ptr<const Mesh>& UnitCube() {
    // Built on the first call and kept for the program's life, so all renderers without a mesh
    // share one object and no mesh is built per frame.
    static const std::shared_ptr<const Mesh> cube = Mesh::Box(Vector3(1.0f));
    return cube;
}

// A body one unit across and two tall; the enemies' skinned bodies stand as it until skinned
// meshes exist.
const std::shared_ptr<const Mesh>& UnitCapsule() {
    static const std::shared_ptr<const Mesh> capsule = Mesh::Capsule(0.5f, 2.0f);
    return capsule;
}

void SetColor(GLint location, const Color& color) { glUniform4f(location, color.r, color.g, color.b, color.a); }

}  // namespace

// A context must be current already, since CanvasDrawer uploads its texture here. The EGL context
// is owned, while the window is only borrowed; with a null `offscreen` the window's context is
// used.
GLBackend::GLBackend(std::unique_ptr<EglContext> offscreen, GLWindowSurface* window, bool stereo, std::string sceneFragment)
    : m_offscreen(std::move(offscreen)),
      m_window(window),
      m_stereo(stereo),
      m_programs(std::move(sceneFragment)),
      m_canvases(std::make_unique<CanvasDrawer>(m_resources)),
      m_particles(std::make_unique<ParticleDrawer>()),
      m_pointer(std::make_unique<PointerDrawer>()),
      m_immediate(std::make_unique<StreamedVertices>(
          static_cast<GLsizei>(sizeof(GLVertex)), std::initializer_list<StreamedVertices::Attribute>{
                                                      {GLProgram::kPosition, 3, offsetof(GLVertex, position)},
                                                      {GLProgram::kColor, 4, offsetof(GLVertex, color)}})) {}

GLBackend::~GLBackend() {
    // Another renderer may have started since: free this one's objects in its own context.
    if (m_offscreen) m_offscreen->MakeCurrent();
    // The drawers are freed by hand while the right context is current, instead of being left to
    // the order in which members are destroyed.
    m_immediate.reset();
    // OpenGL ignores the name 0 in these calls, so they also suit a backend that never made its
    // framebuffer.
    glDeleteRenderbuffers(1, &m_colour);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteFramebuffers(1, &m_framebuffer);
    m_pointer.reset();
    m_particles.reset();
    m_canvases.reset();
}

// Makes the objects on the first call and afterwards only renews their storage, when the size
// changes. The new storage has undefined contents, so a resize loses the picture drawn so far.
void GLBackend::FitFramebuffer(int width, int height) {
    if (m_framebuffer != 0 && width == m_width && height == m_height) return;
    if (m_framebuffer == 0) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(1, &m_colour);
        glGenRenderbuffers(1, &m_depth);
    }
    // At least one pixel each way, because an attachment without pixels would leave the
    // framebuffer incomplete.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
}

void GLBackend::Clear(const Camera& camera) {
    switch (camera.clearFlags()) {
        // No sky is drawn: a skybox camera clears to its background colour just as a solid colour
        // one does.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            // The screen is opaque whatever the background's alpha: a saved frame must not
            // show through.
            const Color sky = camera.backgroundColor();
            glClearColor(sky.r, sky.g, sky.b, 1.0f);
            // glClear skips the depth buffer while depth writes are off, so they are switched on
            // first.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // The colours stay, so this camera draws over the picture of the cameras before it.
        case CameraClearFlags::Depth:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing: break;
    }
}

void GLBackend::TakeSceneValues(const RenderSystem& system, const Camera& camera, const Eye& eye) {
    SceneValues scene;
    // The eye sits `eye.offset` to the camera's right: the world moves the other way.
    const Matrix4x4 view = glm::translate(Matrix4x4(1.0f), Vector3(-eye.offset, 0.0f, 0.0f)) * camera.worldToCameraMatrix();
    scene.viewProjection = eye.projection * view;
    // Only the first active light counts. Without one `lit` keeps its default, and DrawMesh picks
    // the Lit programs by that flag.
    for (const Light* light : system.lights()) {
        if (!light->isActiveAndEnabled()) continue;
        const Color tint = light->color();
        const Color ambient = system.settings().ambientLight;
        scene.lit = true;
        scene.lightDirection = glm::normalize(light->direction());
        scene.lightColor = Vector3(tint.r, tint.g, tint.b) * light->intensity();
        scene.ambient = Vector3(ambient.r, ambient.g, ambient.b);
        break;
    }
    const RenderSettings& settings = system.settings();
    scene.fog = settings.fog;
    scene.fogColor = Vector3(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    scene.fogStart = settings.fogStartDistance;
    scene.fogEnd = settings.fogEndDistance;
    scene.eye = camera.transform().position() + camera.transform().right() * eye.offset;
    scene.viewForward = camera.transform().forward();
    m_scene = scene;
    // Makes the stamps of all programs out of date, so each one uploads the new values at its next
    // Use.
    ++m_sceneStamp;
}

// Puts the program for these features in use and returns it. The scene's uniforms go up once per
// program and stamp: a hundred meshes on two programs cost two uploads for each eye, not a
// hundred.
GLProgram& GLBackend::Use(unsigned features) {
    GLProgram& program = m_programs.Get(features);
    glUseProgram(program.id());
    if (program.sceneStamp == m_sceneStamp) return program;
    program.sceneStamp = m_sceneStamp;
    const SceneValues& scene = m_scene;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(scene.viewProjection));
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(scene.lightDirection));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(scene.lightColor));
    glUniform3fv(program.ambient, 1, glm::value_ptr(scene.ambient));
    glUniform3fv(program.fogColor, 1, glm::value_ptr(scene.fogColor));
    glUniform1f(program.fogStart, scene.fogStart);
    glUniform1f(program.fogEnd, scene.fogEnd);
    glUniform3fv(program.eye, 1, glm::value_ptr(scene.eye));
    glUniform3fv(program.viewForward, 1, glm::value_ptr(scene.viewForward));
    // Texture unit 0, the one DrawMesh and CanvasDrawer bind their textures to.
    glUniform1i(program.texture, 0);
    return program;
}

// Lists what the camera sees, in drawing order. A Draw holds plain pointers to its renderer and
// material, so the list is meant for the current DrawCamera only and must not be kept across
// frames.
std::vector<GLBackend::Draw> GLBackend::Collect(const RenderSystem& system, const Camera& camera) const {
    std::vector<Draw> draws;
    const Vector3 eye = camera.transform().position();
    for (const Renderer* renderer : system.renderers()) {
        if (!renderer->isVisible() || !camera.SeesLayer(renderer->gameObject().layer())) continue;
        const Material* material = renderer->sharedMaterial().get();
        // A renderer without a material is left out.
        if (!material) continue;
        Draw draw{renderer, nullptr, renderer->transform().localToWorldMatrix(), material, 0.0f};
        const auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
        if (filter && filter->sharedMesh()) {
            draw.mesh = filter->sharedMesh();
        } else {
            // Without a mesh, the renderer's local bounds are drawn as a solid: a capsule for
            // skinned meshes, a box for the rest.
            const Bounds& box = renderer->localBounds();
            const bool body = dynamic_cast<const SkinnedMeshRenderer*>(renderer) != nullptr;
            draw.mesh = body ? UnitCapsule() : UnitCube();
            // The capsule is already two units tall, so its height is halved: bounds 1.8 high give
            // a scale of 0.9, and 2 x 0.9 is 1.8 again.
            const Vector3 scale = body ? box.size() * Vector3(1.0f, 0.5f, 1.0f) : box.size();
            // Right to left: the unit shape is scaled to the bounds, moved to their centre, and
            // then placed in the world by the renderer's own matrix.
            draw.model = glm::scale(glm::translate(draw.model, box.center), scale);
        }
        // Measured from the camera to the model's origin, not to its nearest point. The eye offset
        // is left out, so both stereo eyes share one order.
        draw.distance = glm::distance(eye, Vector3(draw.model[3]));
        draws.push_back(std::move(draw));
    }
    // Opaque first, front to back; then blended ones from the back so they mix over what is
    // behind them.
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
        const bool aBlend = a.material->shader().transparent(), bBlend = b.material->shader().transparent();
        // True when only `b` blends, which puts the opaque `a` first.
        if (aBlend != bBlend) return bBlend;
        // Near opaque surfaces go first so that the depth test can reject the hidden pixels behind
        // them.
        return aBlend ? a.distance > b.distance : a.distance < b.distance;
    });
    return draws;
}

void GLBackend::DrawMesh(const Draw& draw) {
    const Material& material = *draw.material;
    const std::shared_ptr<Texture> texture = material.mainTexture();
    const bool lit = m_scene.lit && !IsUnlit(material.shader());
    // The features pick the shader program: a textured, unlit material in fog uses Textured with
    // Fogged.
    GLProgram& program = Use((texture ? ScenePrograms::Textured : 0u) | (lit ? ScenePrograms::Lit : 0u) |
                             (m_scene.fog ? ScenePrograms::Fogged : 0u));
    const bool blend = material.shader().transparent();
    blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    // Blended surfaces are tested against depth but do not write it, so they cannot hide something
    // drawn after them. The mask stays off after the last one, and DrawCamera turns it on again.
    glDepthMask(blend ? GL_FALSE : GL_TRUE);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    // Keeps normals at right angles to surfaces under uneven scaling: a model stretched by 2 along
    // x has the x part of its normals halved.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(draw.model));
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    SetColor(program.color, material.color());
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_resources.TextureOf(texture));
    }
    const GpuMesh& mesh = m_resources.MeshOf(draw.mesh);
    glBindVertexArray(mesh.vertexArray);
    // Applies where the vertex array has no colour array switched on. The value belongs to the
    // context and not to the vertex array, so it is set again for each mesh.
    glVertexAttrib4f(GLProgram::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    // The null pointer is offset 0 in the index buffer that the vertex array holds.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws one camera completely except for its immediate-mode commands. The FrameTarget is not
// touched: the picture stays on the GPU until ReadScreen copies it.
void GLBackend::DrawCamera(const RenderSystem& system, const Camera& camera, FrameTarget&) {
    // Another backend may have made its own context current since the last call.
    if (m_offscreen) m_offscreen->MakeCurrent();
    const bool toScreen = !camera.targetTexture();
    // Before BindTarget, which takes the screen's size from m_width and m_height.
    if (toScreen) FitFramebuffer(Screen::width(), Screen::height());
    const Viewport view = BindTarget(camera);
    // Set anew for each camera, because the drawing code changes the depth test and the blending
    // as it goes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Once for both eyes: glClear is not limited by the viewport, so clearing inside the loop
    // would wipe the left eye's picture.
    Clear(camera);
    // Collected once and drawn for each eye, since visibility and order do not depend on the eye.
    const std::vector<Draw> draws = Collect(system, camera);
    for (const Eye& eye : Eyes(camera, view.width)) {
        glViewport(eye.left, 0, eye.width, view.height);
        TakeSceneValues(system, camera, eye);
        for (const Draw& draw : draws) DrawMesh(draw);
        // The last blended mesh may have left depth writes off.
        glDepthMask(GL_TRUE);
        // Particles, canvases and pointer come after the meshes, so the depth of opaque surfaces
        // is already there to test against.
        m_particles->Draw(camera, Use(0));
        GLProgram& canvasProgram = Use(ScenePrograms::Textured);
        m_canvases->DrawWorldSpace(camera, m_scene.viewProjection, canvasProgram);
        // The canvases have written to this program's uniforms, so the next Use must upload the
        // scene's values again.
        canvasProgram.sceneStamp = 0;
        // The pointer is the player's: a camera drawing into a texture does not show it.
        if (toScreen) m_pointer->Draw(camera, Use(0));
    }
    // In stereo the viewport still covers only the right eye's half.
    glViewport(0, 0, view.width, view.height);
    glBindVertexArray(0);
    // Cameras drawing into textures do not count: without a screen camera EndFrame neither draws
    // overlays nor presents.
    if (toScreen) m_drewThisFrame = true;
}

// Binds the camera's render texture, or the screen framebuffer when it has none, and returns the
// size to draw at. For the screen, FitFramebuffer must have run before.
GLBackend::Viewport GLBackend::BindTarget(const Camera& camera) {
    Viewport view{m_width, m_height};
    if (const std::shared_ptr<RenderTexture>& texture = camera.targetTexture()) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_resources.TargetOf(texture).framebuffer);
        view = {std::max(texture->width(), 1), std::max(texture->height(), 1)};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
    glViewport(0, 0, view.width, view.height);
    return view;
}

std::vector<GLBackend::Eye> GLBackend::Eyes(const Camera& camera, int width) const {
    // Orthographic cameras and those drawing into a texture get a single view over the full width,
    // even in stereo.
    if (!m_stereo || camera.orthographic() || camera.targetTexture()) return {{0, width, camera.projectionMatrix(), 0.0f}};
    // Each eye sees half the width, so half the aspect, from its side of the head.
    const int half = width / 2;
    const float aspect = camera.aspect() * 0.5f;
    const Matrix4x4 projection =
        Matrix::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(), camera.farClipPlane());
    // The right eye takes what is left of an odd width: 1281 pixels split into 640 and 641.
    return {{0, half, projection, -kHalfEyeSeparation}, {half, width - half, projection, kHalfEyeSeparation}};
}

// Draws one immediate-mode command into the target DrawOverlay has bound. World-space commands use
// the view-projection in m_scene, which is that of the last eye DrawCamera drew.
void GLBackend::DrawCommand(const GLDrawCommand& command) {
    std::vector<GLVertex> vertices;
    GLenum mode = GL_TRIANGLES;
    switch (command.mode) {
        case GLMode::Lines: mode = GL_LINES; vertices = command.vertices; break;
        case GLMode::Triangles: vertices = command.vertices; break;
        case GLMode::Quads:
            // Core OpenGL has no quads: each is two triangles sharing its first corner.
            for (std::size_t first = 0; first + 4 <= command.vertices.size(); first += 4) {
                // Corners 0 to 3 become triangles 0-1-2 and 0-2-3. Corners that do not fill a quad
                // are dropped: seven vertices give one quad, so six vertices out.
                for (std::size_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) vertices.push_back(command.vertices[first + corner]);
            }
            break;
    }
    if (vertices.empty()) return;
    GLProgram& program = Use(0);
    // Screen overlays cover everything; world-space lines and shapes use the camera's view.
    const Matrix4x4 viewProjection =
        command.orthographic ? command.projection * command.modelView : m_scene.viewProjection * command.modelView;
    // Set for each command, since one list may mix screen overlays with world-space shapes.
    command.orthographic ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
    command.transparent ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The command's model-view is already part of the view-projection above, so the model matrix
    // stays neutral.
    const Matrix4x4 identity(1.0f);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(identity));
    SetColor(program.color, Color::white);
    m_immediate->Draw(mode, std::as_bytes(std::span(vertices)), static_cast<GLsizei>(vertices.size()));
    program.sceneStamp = 0;  // its view-projection is the command's now
}

void GLBackend::DrawOverlay(const Camera& camera, std::span<const GLDrawCommand> commands) {
    if (commands.empty()) return;
    BindTarget(camera);
    for (const GLDrawCommand& command : commands) DrawCommand(command);
    glBindVertexArray(0);
    // An orthographic command may have left the depth test off.
    glEnable(GL_DEPTH_TEST);
}

// Needs a window, which EndFrame checks.
void GLBackend::Present() {
    int width = 0, height = 0;
    m_window->GetDrawableSize(width, height);
    // Read and draw targets are bound apart here; the next bind to GL_FRAMEBUFFER sets both again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Stretches the frame when the sizes differ, for instance 1280 x 720 onto a window of 2560 x
    // 1440, with linear filtering. Only colour is copied, as linear filtering is not allowed for
    // depth.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    m_window->SwapBuffers();
}

// Closes the frame: overlays first, so that they are part of the picture Present shows and
// ReadScreen returns, and last the reset of the flag for the next frame.
void GLBackend::EndFrame(const RenderSystem&) {
    if (m_drewThisFrame) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glViewport(0, 0, m_width, m_height);
        // DrawOverlays sets uniforms on the program in use, so it must be bound before.
        GLProgram& program = Use(ScenePrograms::Textured);
        m_canvases->DrawOverlays(m_width, m_height, program);
        program.sceneStamp = 0;
    }
    if (m_window && m_drewThisFrame) Present();
    // Runs at every frame's end, also when no camera drew to the screen.
    m_resources.Sweep();
    m_drewThisFrame = false;
}

void GLBackend::WaitUntilDrawn() {
    if (m_offscreen) m_offscreen->MakeCurrent();
    // Blocks until the GPU has finished all the commands given so far.
    glFinish();
}

// Copies the screen framebuffer into `screen`, turning the rows over because OpenGL returns the
// bottom one first.
void GLBackend::ReadScreen(FrameTarget& screen) {
    if (m_offscreen) m_offscreen->MakeCurrent();
    // Before the first screen camera, or when the sizes differ, `screen` keeps its contents and
    // the caller gets no sign of it.
    if (m_framebuffer == 0 || screen.width() != m_width || screen.height() != m_height) return;
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    // A member, so its memory is reused from one read to the next.
    std::vector<std::uint8_t>& bottomUp = m_readBack;
    bottomUp.resize(row * static_cast<std::size_t>(m_height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    // No padding between rows, as the row size computed above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::span<std::uint8_t> out = screen.WritablePixels();
    for (int y = 0; y < m_height; ++y) {
        // At a height of 720, output row 0 comes from row 719 of the data read.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(m_height - 1 - y)), row,
                    out.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
}

}  // namespace engine::opengl
