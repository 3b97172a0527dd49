#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/sdk/controllers/HeadsetManager.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
class Material;
}  // namespace engine

// Covers the whole view of the camera it sits on with one colour, drawn after the camera has
// rendered while the component is enabled. Created disabled in `_fadeColor`; the rig enables it
// (BlackScreen) and disables it (DisableFade); the fade routines only change the colour and
// count game time, so a time scale of 0 holds them. The template sets the fields before the
// component wakes. Main thread only.
class FullscrenFade : public engine::Component {
public:
    static constexpr const char* kShaderName = engine::sdk::HeadsetManager::kUnlitTransparentColorShader;
    // Used, with one logged error, when the shader above is missing: it still blends.
    static constexpr const char* kFallbackShaderName = "Unlit/Transparent Color";

    // The shader looked up when the fade wakes.
    std::string shaderName = kShaderName;
    // Start of a fade-in, end of a fade-out.
    engine::Color _fadeColor = engine::Color::black;
    // Elapsed fraction (0..1) to blend factor.
    engine::AnimationCurve _fadeOutCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _fadeInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Switched on and off with the fade; may be none.
    engine::Ref<engine::Collider> _collider;

    void SetColorToBlack();
    void EnableFade();
    void DisableFade();
    // From `_fadeColor` to clear over `duration` game seconds; the caller runs or awaits it.
    engine::Routine FadeIn(float duration);
    // From clear to `_fadeColor` over `duration` game seconds.
    engine::Routine FadeOut(float duration);
    // One-second fades started on the fade itself, for scene bindings.
    void FIn();
    void FOut();

    // The colour drawn over the view now.
    engine::Color color() const;
    const engine::Material& material() const { return *_material; }

    void Awake() override;
    void OnPostRender() override;

private:
    void SetColor(const engine::Color& color);

    std::shared_ptr<engine::Material> _material;
};
