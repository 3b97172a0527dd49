/*
 * Covers the floating score messages, the position tween that lifts their text, and the panel that
 * follows a target in front of the camera. The message tests load a scene, wait for the pool to
 * fill, then ask the interface for messages and watch them leave the pool, show and return as time
 * is stepped. The tween and panel tests need no scene: each makes a bare world first and builds
 * its objects in it.
 */
#include <set>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "player/PlayerController.h"
#include "engine/time/Time.h"
#include "engine/ui/RichText.h"
#include "ui/SuperMessage.h"
#include "ui/TweenPosition.h"
#include "ui/UIFollowCamera.h"

namespace uitest {
namespace {

using engine::Vector3;

constexpr int kPreallocated = 6;

class FloatingMessages : public InterfaceTest {
protected:
    void SetUp() override {
        LoadScene();
        // The extra frame leaves room for the first one, so that the pool is full before a test
        // begins.
        Frames(kPreallocated + 1);  // one pooled message a frame
    }
    // Counts the messages waiting in the pool, so it falls by one for each message taken and rises
    // again when one comes back.
    int Pooled() const { return Gui().superMessagePool()->Count(); }
    int Made() const { return Gui().superMessagePool()->root()->childCount(); }
};

TEST_F(FloatingMessages, SixArePreparedAheadOneAFrame) {
    EXPECT_EQ(Pooled(), kPreallocated);
    EXPECT_EQ(engine::GameObject::Find("Pool(SuperMessage)"), &Gui().superMessagePool()->root()->gameObject());
    for (engine::Transform* message : Gui().superMessagePool()->root()->children()) {
        EXPECT_FALSE(message->gameObject().activeSelf());
    }
}

TEST_F(FloatingMessages, AMessageShowsAtItsPointForTwoSecondsAndGoesBack) {
    Gui().CreateSuperMessage(Vector3(1.0f, 2.0f, 3.0f), "+150", 0.2f, 3);
    ASSERT_EQ(Gui().ShowingSuperMessages().size(), 1u);
    SuperMessage& message = *Gui().ShowingSuperMessages()[0];
    EXPECT_TRUE(message.gameObject().activeSelf());
    EXPECT_EQ(message.transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(message.textMesh->text(), "+150");
    EXPECT_FLOAT_EQ(message.delay, 0.2f);
    EXPECT_EQ(Pooled(), kPreallocated - 1);
    // The two waits stand on either side of the two seconds: 1.9 s is still showing, 2.1 s is
    // over.
    Seconds(1.9f);
    EXPECT_TRUE(message.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(message.gameObject().activeSelf());
    EXPECT_TRUE(Gui().ShowingSuperMessages().empty());
    EXPECT_EQ(Pooled(), kPreallocated);
    EXPECT_EQ(message.transform().localPosition(), message.originalPos()) << "reset on its way back";
}

// Takes points straight ahead, to the left and to the right of the camera, because a text turned
// the wrong way would read mirrored. The offsets are turned by the camera's rotation, so they are
// in view whichever way the player faces.
TEST_F(FloatingMessages, AMessageReadsLeftToRightFromThePlayer) {
    const engine::Camera& camera = *Game::instance->Player()->PlayerCamera();
    for (const Vector3& offset : {Vector3(0.0f, 0.0f, 6.0f), Vector3(-4.0f, 1.0f, 5.0f), Vector3(3.0f, -0.5f, 2.0f)}) {
        const Vector3 at = camera.transform().position() + camera.transform().rotation() * offset;
        Gui().CreateSuperMessage(at, "+150", 0.0f, 0);
        const engine::Transform& text = Gui().ShowingSuperMessages().back()->textMesh->transform();
        const Vector3 left = camera.WorldToScreenPoint(text.position());
        // A point one unit along the text's own right side must land further right on the screen,
        // by more than one pixel. Its z must be positive, since a point behind the camera would
        // make the comparison meaningless.
        const Vector3 right = camera.WorldToScreenPoint(text.position() + text.right());
        EXPECT_GT(right.x, left.x + 1.0f) << "the text runs to the right on the screen at " << offset.x << "," << offset.z;
        EXPECT_GT(right.z, 0.0f);
    }
}

TEST_F(FloatingMessages, TheSeventhAtOnceIsNewAndThePoolKeepsIt) {
    // The pooled messages are remembered before any is taken, so that reused ones can be told from
    // a new one by address.
    std::set<SuperMessage*> pooled;
    for (engine::Transform* message : Gui().superMessagePool()->root()->children()) {
        pooled.insert(message->GetComponent<SuperMessage>());
    }
    for (int i = 0; i < 7; ++i) Gui().CreateSuperMessage(Vector3(0.0f, 1.0f, 5.0f), "msg", 0.0f, 0);
    const std::vector<SuperMessage*> showing = Gui().ShowingSuperMessages();
    ASSERT_EQ(showing.size(), 7u);
    for (int i = 0; i < kPreallocated; ++i) EXPECT_TRUE(pooled.count(showing[i])) << "message " << i << " reused";
    EXPECT_FALSE(pooled.count(showing[6])) << "the seventh is made";
    EXPECT_EQ(Pooled(), 0);
    Seconds(2.1f);
    // The extra message is not destroyed after its time but joins the other six, so the pool grows
    // to the largest number shown at once.
    EXPECT_EQ(Pooled(), 7);
}

// Guards against sizes adding up over reuse. A message that was shown at the original size plus 8
// must next be shown at the original minus 3, not at plus 5.
TEST_F(FloatingMessages, TheFontSizeIsTheTemplatesPlusTheRelativeSizeEachTime) {
    Gui().CreateSuperMessage(Vector3(0.0f), "big", 0.0f, 8);
    const float original = Gui().ShowingSuperMessages()[0]->originalFontSize();
    EXPECT_FLOAT_EQ(Gui().ShowingSuperMessages()[0]->textMesh->fontSize(), original + 8.0f);
    Seconds(2.1f);
    // Taking all six empties the pool, so the message that was enlarged before is among them
    // whatever order the pool hands them out in.
    for (int i = 0; i < kPreallocated; ++i) Gui().CreateSuperMessage(Vector3(0.0f), "small", 0.0f, -3);
    for (const SuperMessage* message : Gui().ShowingSuperMessages()) {
        EXPECT_FLOAT_EQ(message->textMesh->fontSize(), original - 3.0f);
    }
}

TEST_F(FloatingMessages, TheRiseIsAnOffsetFromWhereTheTextFirstStood) {
    Gui().CreateSuperMessage(Vector3(10.0f, 0.0f, 0.0f), "a", 0.0f, 0);
    SuperMessage& message = *Gui().ShowingSuperMessages()[0];
    // The centre is in the local space of the text, which is why it is compared with localPosition
    // and does not contain the 10 of the message's world position.
    const Vector3 rest = message.positionTween->cachedCenter();
    Seconds(1.0f);
    const Vector3 risen = message.positionTween->transform().localPosition();
    EXPECT_GT(risen.y, rest.y);
    EXPECT_FLOAT_EQ(risen.x, rest.x);
    EXPECT_EQ(message.transform().position(), Vector3(10.0f, 0.0f, 0.0f)) << "the message's own place is kept";
}

// --- the position tween and the follow panel ------------------------------------------------------

TEST(TweenPositionTest, MovesAroundTheCentreReadAtItsFirstSample) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Tweened");
    object->transform().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
    auto* tween = object->AddComponent<TweenPosition>();
    tween->to = Vector3(0.0f, 1.0f, 0.0f);
    // Half way from zero to (0, 1, 0) is an offset of 0.5, added to the centre at y = 2.
    tween->Sample(0.5f, false);
    EXPECT_EQ(object->transform().localPosition(), Vector3(0.0f, 2.5f, 0.0f));
    // Moving the object between samples must not move the centre: the next sample gives 2 + 1 = 3
    // on y and drops the x of 5.
    object->transform().SetLocalPosition(Vector3(5.0f));
    tween->Sample(1.0f, false);
    EXPECT_EQ(object->transform().localPosition(), Vector3(0.0f, 3.0f, 0.0f)) << "the centre is kept";
    EXPECT_EQ(tween->cachedCenter(), Vector3(0.0f, 2.0f, 0.0f));
}

TEST(TweenPositionTest, WorldSpaceAndTheStarterWithNoDuration) {
    engine::World world;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    engine::GameObject* object = engine::GameObject::Create("Tweened", &parent->transform());
    object->transform().SetLocalPosition(Vector3(1.0f, 1.0f, 1.0f));
    // With a duration of zero the end value is there on return, (1, 1, 1) plus (0, 1, 0), and the
    // tween has switched itself off without a frame being stepped.
    TweenPosition* tween = TweenPosition::Begin(*object, 0.0f, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(object->transform().localPosition(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_FALSE(tween->enabled());

    engine::GameObject* other = engine::GameObject::Create("World", &parent->transform());
    auto* worldTween = other->AddComponent<TweenPosition>();
    worldTween->worldSpace = true;
    worldTween->from = Vector3(0.0f, 0.0f, 1.0f);
    worldTween->SetCurrentValueToStart();
    // The object stands at its parent's x = 10, and the offset of 1 on z is added to that world
    // position.
    EXPECT_EQ(other->transform().position(), Vector3(10.0f, 0.0f, 1.0f));
}

// The world is the first member because the objects created by the members after it belong to it.
struct FollowWorld {
    engine::World world;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    engine::GameObject* target = engine::GameObject::Create("Target");
    UIFollowCamera* follow = engine::GameObject::Create("Follow")->AddComponent<UIFollowCamera>();

    FollowWorld() {
        camera->transform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
        target->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        follow->_uiElement = &panel->transform();
        follow->_camera = &camera->transform();
        follow->_target = &target->transform();
    }
};

// A frame of 0.02 s covers 0.2 of the 10 units, so the panel stands at 2. A frame of 0.1 s makes
// the share a whole one, and the panel lands on the target without passing it.
TEST(UIFollowCameraTest, CoversTheSpeedTimesTheFrameOfTheWayAndLandsOnLongFrames) {
    FollowWorld scene;
    scene.world.Step(0.02f);
    EXPECT_NEAR(scene.panel->transform().position().x, 2.0f, 1e-4f) << "a fifth of the way";
    scene.world.Step(0.1f);
    EXPECT_EQ(scene.panel->transform().position(), Vector3(10.0f, 0.0f, 0.0f));
    const Vector3 facing = scene.panel->transform().forward();
    EXPECT_GT(facing.z, 0.0f) << "its front faces away from the camera";
}

TEST(UIFollowCameraTest, KeepsFollowingWhileTheGameIsFrozen) {
    FollowWorld scene;
    engine::Time::SetTimeScale(0.0f);
    scene.world.Step(0.02f);
    scene.world.Step(0.02f);
    // Each frame covers a fifth of what is left: 2 after the first, then 2 + 0.2 * 8 = 3.6, so a
    // value above 3 proves that both frames counted.
    EXPECT_GT(scene.panel->transform().position().x, 3.0f);
    // The time scale is global and would otherwise stay at zero for the tests that run after this
    // one.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace uitest
