/*
 * Tests three scene helpers without a player rig: LocomotionVR, LocoPoint and CameraMask. Each
 * test builds its objects in a bare World owned by the fixture and advances it in steps of 0.02 s,
 * with keys coming from a scripted source. For LocomotionVR the input moves the head target, the
 * body eases after that target, and the animator's blend values and IK goals are read as the
 * result. References such as the head target have to be set before the first step that uses them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "player/CameraMask.h"
#include "player/LocoPoint.h"
#include "player/LocomotionVR.h"

namespace {

using engine::Vector3;

// Fifty steps make one second. The key script below counts in frames and relies on this.
constexpr float kFrame = 0.02f;

class LocomotionTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so `script` already exists here although it is
    // declared further down.
    LocomotionTest() { engine::Input::SetSource(script); }

    void Seconds(float seconds) {
        // The small margin absorbs the rounding left by repeated subtraction: 0.1 s gives five
        // steps, not a sixth for a remainder near zero.
        for (float left = seconds; left > 1e-4f; left -= kFrame) world.Step(kFrame);
    }
    engine::Transform& Target(const char* name, const Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        return object->transform();
    }
    // An avatar at the origin with its head target `at` ahead, turned by `yaw` degrees.
    LocomotionVR& Avatar(const Vector3& at, float yaw = 0.0f) {
        // The animator and its one looping state are in place before LocomotionVR is added. The
        // head and hand targets follow before any step, so the first update finds all three. The
        // look-at target is left unset for the IK test to add.
        engine::GameObject* body = engine::GameObject::Create("Avatar");
        auto* animator = body->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states = {{"Move", {"Move", 1.0f, true, {}}, 1.0f, ""}};
        animator->SetController(controller);
        auto* avatar = body->AddComponent<LocomotionVR>();
        avatar->tgtHead = &Target("Head", at);
        avatar->tgtHead->SetRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
        avatar->tgtHandLeft = &Target("LeftHand", Vector3(-0.3f, 1.0f, 0.3f));
        avatar->tgtHandRight = &Target("RightHand", Vector3(0.3f, 1.0f, 0.3f));
        return *avatar;
    }
    static float Blend(const LocomotionVR& avatar, const char* name) { return avatar.m_anim->GetFloat(name); }

    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
};

TEST_F(LocomotionTest, WithoutInputTheBodyEasesOntoTheHeadTargetAndTheBlendsFallToZero) {
    LocomotionVR& avatar = Avatar(Vector3(1.0f, 1.6f, 3.0f), 90.0f);
    // Five steps in, the body is still on its way, so the blends and the turning speed can be seen
    // above 0.
    Seconds(0.1f);
    EXPECT_GT(Blend(avatar, "BlendY"), 0.0f) << "it walks forward to the target";
    EXPECT_GT(Blend(avatar, "BlendR"), 0.0f) << "and turns";
    EXPECT_GT(avatar.m_velRot, 0.0f);
    // Long enough to settle. The body takes over x and z but not the head's height of 1.6, so it
    // ends at y = 0.
    Seconds(4.0f);
    const Vector3 body = avatar.transform().position();
    EXPECT_NEAR(glm::distance(body, Vector3(1.0f, 0.0f, 3.0f)), 0.0f, 1e-3f) << "on the ground below the head";
    EXPECT_NEAR(engine::Quat::Angle(avatar.transform().rotation(), avatar.tgtHead->rotation()), 0.0f, 0.1f);
    for (const char* blend : {"BlendX", "BlendY", "BlendR"}) EXPECT_NEAR(Blend(avatar, blend), 0.0f, 1e-3f) << blend;
    EXPECT_EQ(avatar.tgtHead->position(), Vector3(1.0f, 1.6f, 3.0f)) << "the head target holds still";
}

TEST_F(LocomotionTest, TheAxesTurnAndMoveTheHeadTargetAtItsSpeeds) {
    struct Case {
        engine::KeyCode key;
        Vector3 moved;
        float turned;
    };
    // One second held: 2 units of movement or 150 degrees of turn.
    const Case cases[] = {
        {engine::KeyCode::W, {0.0f, 0.0f, 2.0f}, 0.0f},
        {engine::KeyCode::S, {0.0f, 0.0f, -2.0f}, 0.0f},
        {engine::KeyCode::E, {2.0f, 0.0f, 0.0f}, 0.0f},
        {engine::KeyCode::D, {0.0f, 0.0f, 0.0f}, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        LocomotionVR& avatar = Avatar(Vector3(0.0f, 1.6f, 0.0f));
        // The frame count runs on through the loop, so each case schedules its key from the
        // current frame rather than from 1.
        const std::uint64_t next = engine::Time::frameCount() + 1;
        script->KeyDown(next, c.key);
        // Down for 50 frames of 0.02 s, one second: 50 x 0.02 x 2 = 2 units, or 50 x 0.02 x 150 =
        // 150 degrees.
        script->KeyUp(next + 50, c.key);
        Seconds(1.0f);
        EXPECT_NEAR(glm::distance(avatar.tgtHead->position(), Vector3(0.0f, 1.6f, 0.0f) + c.moved), 0.0f, 1e-3f);
        EXPECT_NEAR(engine::Quat::Angle(avatar.tgtHead->rotation(), engine::Quat::Identity), c.turned, 0.05f);
        // The release falls on the first frame after the measured second. Running it here keeps
        // the key from reaching into the next case.
        Seconds(0.1f);
        // Otherwise this avatar would go on answering the keys beside the one of the next case.
        engine::Destroy(&avatar.gameObject());
    }
}

TEST_F(LocomotionTest, TheIKPassPutsTheHandsOnTheirTargetsAndLooksOnlyWithALookAtTarget) {
    LocomotionVR& avatar = Avatar(Vector3(0.0f, 1.6f, 2.0f));
    // One step is enough, and the comparison is exact: the hands go straight to their targets
    // without easing.
    Seconds(kFrame);
    engine::Animator& animator = *avatar.m_anim;
    EXPECT_EQ(animator.GetIKPosition(engine::AvatarIKGoal::LeftHand), avatar.tgtHandLeft->position());
    EXPECT_EQ(animator.GetIKPosition(engine::AvatarIKGoal::RightHand), avatar.tgtHandRight->position());
    EXPECT_EQ(animator.GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(animator.lookAtWeight(), 0.0f);
    // Without this target the look weight is 0, so the same avatar shows both sides of the rule,
    // one step apart.
    avatar.tgtLookAt = &Target("LookAt", Vector3(0.0f, 1.7f, 5.0f));
    Seconds(kFrame);
    EXPECT_EQ(animator.lookAtWeight(), 1.0f);
}

TEST_F(LocomotionTest, APointTurnsRedWhileGazedAtAndAClickRemovesIt) {
    engine::GameObject* object = engine::GameObject::Create("LocoPoint");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>(nullptr);
    shared->SetColor(engine::Color::blue);
    renderer->SetSharedMaterial(shared);
    auto* point = object->AddComponent<LocoPoint>();
    // No step has run yet, so the white comes from adding the component and not from an update.
    EXPECT_EQ(renderer->material()->color(), engine::Color::white) << "white from creation";
    point->GazedAt(true);
    EXPECT_EQ(renderer->material()->color(), engine::Color::red);
    point->GazedAt(false);
    EXPECT_EQ(renderer->material()->color(), engine::Color::white);
    EXPECT_EQ(shared->color(), engine::Color::blue) << "the shared material is left alone";
    // A plain pointer could not tell whether the object still exists; the Ref turns false once it
    // is destroyed. The click takes effect by the end of the next step.
    const engine::Ref<engine::GameObject> kept = object;
    point->Click();
    Seconds(kFrame);
    EXPECT_FALSE(kept);
}

TEST_F(LocomotionTest, TheMaskCameraClearsForTwoSecondsThenAccumulates) {
    engine::GameObject* object = engine::GameObject::Create("MaskCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(7.5f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto* mask = object->AddComponent<CameraMask>();
    // Set after the component is added but before the first step, in time to receive the mask
    // texture.
    mask->displaceMaterial = std::make_shared<engine::Material>(nullptr);
    // 1.9 s stays just inside the two seconds of clearing, and the 0.2 s further down passes their
    // end at 2.1 s.
    Seconds(1.9f);
    ASSERT_TRUE(mask->rt);
    EXPECT_EQ(camera->targetTexture(), mask->rt);
    EXPECT_EQ(mask->rt->width(), 1024);
    EXPECT_EQ(mask->rt->height(), 1024);
    EXPECT_EQ(mask->rt->depth(), 24);
    EXPECT_EQ(mask->displaceMaterial->GetTexture("_Mask"), mask->rt);
    // The camera's size is published as a global shader value; 7.5 was set above, so a match means
    // it was read from this camera.
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_CamOrthoSize"), 7.5f);
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor) << "still clearing";
    Seconds(0.2f);
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Nothing);
}

}  // namespace
