/*
 * Forwards each static GL call to the ImmediateMode held by the current world's RenderSystem. The
 * system is looked up on every call, so drawing lands in whichever world is current at that
 * moment.
 */
#include "engine/render/GL.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

ImmediateMode& State() { return World::Current().GetSystem<RenderSystem>().immediate(); }

}  // namespace

void GL::PushMatrix() { State().PushMatrix(); }
void GL::PopMatrix() { State().PopMatrix(); }
void GL::LoadOrtho() { State().LoadOrtho(); }
void GL::LoadIdentity() { State().LoadIdentity(); }
void GL::Begin(GLMode mode) { State().Begin(mode); }
void GL::Color(const engine::Color& color) { State().SetColor(color); }
void GL::Vertex3(float x, float y, float z) { State().Vertex({x, y, z}); }
void GL::End() { State().End(); }

}  // namespace engine
