/*
 * Drives the lobby's walking avatar and its locomotion points through scripted keys and the
 * headset laser. Input is scheduled for the next frame, so each key, aim or click must be queued
 * before the frames that should see it are stepped. The fixture's 1/32 s frame turns frame counts
 * into exact times.
 */
#include "tests/ui/LobbyFixture.h"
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

using LobbyLocomotion = lobbytest::LobbyWorld;

TEST_F(LobbyLocomotion, TheKeysWalkTheAvatarAndTheMaskCameraStartsAccumulating) {
    LocomotionVR* avatar = engine::FindObjectOfType<LocomotionVR>();
    CameraMask* mask = engine::FindObjectOfType<CameraMask>();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(mask, nullptr);
    const Vector3 start = avatar->transform().position();
    script->KeyDown(Next(), engine::KeyCode::W);
    // 16 frames are half a second; the release below is queued only after them.
    Frames(16);
    EXPECT_GT(avatar->m_anim->GetFloat("BlendY"), 0.0f) << "walking forward";
    script->KeyUp(Next(), engine::KeyCode::W);
    // Two seconds for the walk blend to fade back to zero.
    Frames(64);
    EXPECT_NEAR(avatar->transform().position().z - start.z, 1.0f, 0.05f) << "half a second at 2 m/s";
    EXPECT_NEAR(avatar->m_anim->GetFloat("BlendY"), 0.0f, 1e-2f) << "standing again";
    EXPECT_EQ(mask->cam->clearFlags(), engine::CameraClearFlags::Nothing);
    EXPECT_EQ(mask->displaceMaterial->GetTexture("_Mask"), mask->rt);
}

TEST_F(LobbyLocomotion, TheLaserTurnsAPointRedAndItsClickRemovesIt) {
    LocoPoint* point = engine::FindObjectOfType<LocoPoint>();
    ASSERT_NE(point, nullptr);
    // The handle turns false once the point is destroyed, while the raw pointer would dangle. The
    // colour lookup and the final check therefore use the handle.
    const engine::Ref<LocoPoint> kept = point;
    const auto colour = [&kept] { return kept->mr->material()->color(); };
    PointAt(point->transform().position() + Vector3(0.0f, 0.35f, 0.0f));
    Frames(2);
    EXPECT_EQ(colour(), engine::Color::red);
    PointAway();
    Frames(2);
    EXPECT_EQ(colour(), engine::Color::white);
    PointAt(point->transform().position() + Vector3(0.0f, 0.35f, 0.0f));
    // The laser must already rest on the point when the press arrives.
    Frames(1);
    Click();
    // Covers the press, the release one frame later, and one more frame. The two points left are
    // the others of the lobby's three.
    Frames(3);
    EXPECT_FALSE(kept);
    EXPECT_EQ(engine::FindObjectsOfType<LocoPoint>().size(), 2u);
}

}  // namespace
