#include <gtest/gtest.h>

#include <memory>

#include "content/LobbyScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/time/Time.h"
#include "player/CameraMask.h"
#include "player/LocoPoint.h"
#include "player/LocomotionVR.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 32.0f;

// The real lobby with its locomotion corner, the keyboard and the headset controller scripted.
class LobbyLocomotion : public ::testing::Test {
protected:
    LobbyLocomotion() {
        engine::Input::SetSource(script);
        LobbyScene::Register();
        world.RegisterScene(0, "Lobby", LobbyScene::Build);
        world.LoadSceneNow(0);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    static std::uint64_t Next() { return engine::Time::frameCount() + 1; }
    void PointAt(const Vector3& target) {
        const Vector3 from = engine::FindObjectOfType<engine::sdk::TrackedControllerNode>()->transform().position();
        script->ControllerPose(Next(), engine::ControllerSlot::Headset,
                               engine::Quat::LookRotation(glm::normalize(target - from)));
    }

    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
    engine::World world;
};

TEST_F(LobbyLocomotion, TheKeysWalkTheAvatarAndTheMaskCameraStartsAccumulating) {
    LocomotionVR* avatar = engine::FindObjectOfType<LocomotionVR>();
    CameraMask* mask = engine::FindObjectOfType<CameraMask>();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(mask, nullptr);
    const Vector3 start = avatar->transform().position();
    script->KeyDown(Next(), engine::KeyCode::W);
    Frames(16);
    EXPECT_GT(avatar->m_anim->GetFloat("BlendY"), 0.0f) << "walking forward";
    script->KeyUp(Next(), engine::KeyCode::W);
    Frames(64);
    EXPECT_NEAR(avatar->transform().position().z - start.z, 1.0f, 0.05f) << "half a second at 2 m/s";
    EXPECT_NEAR(avatar->m_anim->GetFloat("BlendY"), 0.0f, 1e-2f) << "standing again";
    EXPECT_EQ(mask->cam->clearFlags(), engine::CameraClearFlags::Nothing);
    EXPECT_EQ(mask->displaceMaterial->GetTexture("_Mask"), mask->rt);
}

TEST_F(LobbyLocomotion, TheLaserTurnsAPointRedAndItsClickRemovesIt) {
    LocoPoint* point = engine::FindObjectOfType<LocoPoint>();
    ASSERT_NE(point, nullptr);
    const engine::Ref<LocoPoint> kept = point;
    const auto colour = [&kept] { return kept->mr->material()->color(); };
    PointAt(point->transform().position() + Vector3(0.0f, 0.35f, 0.0f));
    Frames(2);
    EXPECT_EQ(colour(), engine::Color::red);
    PointAt(Vector3(0.0f, 10.0f, -5.0f));
    Frames(2);
    EXPECT_EQ(colour(), engine::Color::white);
    PointAt(point->transform().position() + Vector3(0.0f, 0.35f, 0.0f));
    script->ControllerButtonDown(Next() + 1, engine::ControllerSlot::Headset, engine::ControllerButton::Click);
    script->ControllerButtonUp(Next() + 2, engine::ControllerSlot::Headset, engine::ControllerButton::Click);
    Frames(4);
    EXPECT_FALSE(kept);
    EXPECT_EQ(engine::FindObjectsOfType<LocoPoint>().size(), 2u);
}

}  // namespace
