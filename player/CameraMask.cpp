/*
 * Ties a camera, a render texture and a material together at start, then lets a delayed call end
 * the clearing. Without a camera no texture is made and no call is scheduled.
 */
#include "player/CameraMask.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kMaskSize = 1024;
constexpr int kDepthBits = 24;
constexpr float kClearingTime = 2.0f;

}  // namespace

// The string must match the one Start passes to Invoke, which calls by name.
CameraMask::CameraMask() { Expose("DontClear", [this] { DontClear(); }); }

void CameraMask::Start() {
    cam = GetComponent<engine::Camera>();
    if (!cam) return;
    rt = std::make_shared<engine::RenderTexture>(kMaskSize, kMaskSize, kDepthBits);
    rt->SetName("CameraMask");
    cam->SetTargetTexture(rt);
    if (displaceMaterial) displaceMaterial->SetTexture("_Mask", rt);
    Invoke("DontClear", kClearingTime);
}

void CameraMask::Update() {
    if (cam) engine::Shader::SetGlobalFloat("_CamOrthoSize", cam->orthographicSize());
}

void CameraMask::DontClear() {
    if (cam) cam->SetClearFlags(engine::CameraClearFlags::Nothing);
}
