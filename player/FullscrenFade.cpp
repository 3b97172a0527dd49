/*
 * Draws one quad of a single colour over the camera's picture, and blends that colour between
 * clear and the fade colour. The material made in Awake holds the current colour: the routines
 * write it, color() reads it and OnPostRender draws it, so Awake must run before them. Fading and
 * enabling are separate: a routine that ends leaves the component enabled or disabled as it was.
 */
#include "player/FullscrenFade.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace {

// Behind everything else drawn under the orthographic projection.
constexpr float kQuadDepth = -12.0f;

// A missing fade shader must not cost the fade: an opaque fallback would hold the view black
// for the whole fade-in, so the fallback is a blending one.
const engine::Shader* FadeShader(const std::string& name) {
    // Existence is checked before the lookup, so that a missing name can be logged and replaced
    // here.
    if (engine::Shader::Exists(name)) return engine::Shader::Find(name);
    engine::Log::Error("FullscrenFade: shader '" + name + "' not found; fading with '" +
                       FullscrenFade::kFallbackShaderName + "'");
    if (engine::Shader::Exists(FullscrenFade::kFallbackShaderName)) {
        return engine::Shader::Find(FullscrenFade::kFallbackShaderName);
    }
    return engine::Shader::fallback();
}

float Blend(const engine::AnimationCurve& curve, float elapsed, float duration) {
    // The inner clamp is for the last frame, which may overshoot the duration; the outer one is
    // for curves that leave 0..1. With the linear curve, 0.25 s of 1 s gives 0.25 and 1.1 s gives
    // 1. The duration is above 0 here, because the fade loops do not run otherwise.
    return engine::Mathf::Clamp01(curve.Evaluate(engine::Mathf::Clamp01(elapsed / duration)));
}

}  // namespace

void FullscrenFade::Awake() {
    _material = std::make_shared<engine::Material>(FadeShader(shaderName));
    SetColor(_fadeColor);
    if (_collider) _collider->SetEnabled(false);
    SetEnabled(false);
}

void FullscrenFade::SetColor(const engine::Color& color) { _material->SetColor(color); }

engine::Color FullscrenFade::color() const { return _material->color(); }

void FullscrenFade::SetColorToBlack() { SetColor(engine::Color::black); }

void FullscrenFade::EnableFade() {
    if (_collider) _collider->SetEnabled(true);
    SetEnabled(true);
}

void FullscrenFade::DisableFade() {
    if (_collider) _collider->SetEnabled(false);
    SetEnabled(false);
}

engine::Routine FullscrenFade::FadeIn(float duration) {
    // Another object may run this routine and outlast the fade, so the reference is checked after
    // each wait before a member is touched.
    engine::Ref<FullscrenFade> self(this);
    float elapsed = 0.0f;
    SetColor(_fadeColor);
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!self) co_return;
        elapsed += engine::Time::deltaTime();
        SetColor(engine::Color::Lerp(_fadeColor, engine::Color::clear, Blend(_fadeInCurve, elapsed, duration)));
    }
    // Sets the exact end colour, also for a duration of 0, which skips the loop, and for a curve
    // that does not end at 1.
    SetColor(engine::Color::clear);
}

engine::Routine FullscrenFade::FadeOut(float duration) {
    engine::Ref<FullscrenFade> self(this);
    float elapsed = 0.0f;
    SetColor(engine::Color::clear);
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!self) co_return;
        elapsed += engine::Time::deltaTime();
        SetColor(engine::Color::Lerp(engine::Color::clear, _fadeColor, Blend(_fadeOutCurve, elapsed, duration)));
    }
    SetColor(_fadeColor);
}

void FullscrenFade::FIn() { StartCoroutine(FadeIn(1.0f)); }

void FullscrenFade::FOut() { StartCoroutine(FadeOut(1.0f)); }

void FullscrenFade::OnPostRender() {
    // Leaving before PushMatrix keeps push and pop in balance.
    if (!_material->SetPass(0)) return;
    engine::GL::PushMatrix();
    // The orthographic projection spans 0 to 1 in x and y, so the four corners below cover the
    // view at any resolution.
    engine::GL::LoadOrtho();
    engine::GL::Color(_material->color());
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::Vertex3(0.0f, 0.0f, kQuadDepth);
    engine::GL::Vertex3(0.0f, 1.0f, kQuadDepth);
    engine::GL::Vertex3(1.0f, 1.0f, kQuadDepth);
    engine::GL::Vertex3(1.0f, 0.0f, kQuadDepth);
    engine::GL::End();
    engine::GL::PopMatrix();
}
