/*
 * Checks how device loading, stereo and head tracking behave as a World steps. Each test builds
 * its own World, gives the static XR classes a scripted tracking source where it needs one, and
 * steps frames of 0.02 s. Device requests and new head poses are expected after a step, while
 * recentring and headset presence must show at once. The XR classes are static, so the tests count
 * on their state not carrying over from one World to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/xr/InputTracking.h"
#include "engine/xr/ScriptedTrackingSource.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRSettings.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(XR, LoadDeviceByNameTakesEffectTheNextFrame) {
    struct Case {
        const char* before;  // loaded first ("" for none)
        const char* request;
        const char* after;
    };
    // The second row asks with a capital C and expects the lower-case name; the last asks for an
    // unknown device and expects the loaded one to stay. The second row also starts without a
    // device right after the first ended with cardboard, which is why each case has a fresh World.
    const Case cases[] = {
        {"", "cardboard", "cardboard"},
        {"", "Cardboard", "cardboard"},
        {"cardboard", "None", ""},
        {"cardboard", "none", ""},
        {"", "daydream", "daydream"},
        {"cardboard", "no-such-headset", "cardboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        World world;
        if (*c.before) {
            XRSettings::LoadDeviceByName(c.before);
            world.Step(kFrame);
        }
        XRSettings::LoadDeviceByName(c.request);
        EXPECT_EQ(XRSettings::loadedDeviceName(), c.before);  // not in the frame of the request
        world.Step(kFrame);
        EXPECT_EQ(XRSettings::loadedDeviceName(), c.after);
    }
}

TEST(XR, StereoNeedsALoadedDevice) {
    World world;
    XRSettings::SetEnabled(true);
    EXPECT_FALSE(XRSettings::enabled());
    XRSettings::LoadDeviceByName("cardboard");
    world.Step(kFrame);
    // SetEnabled(true) is not called again after the device loads, yet stereo must now read true.
    EXPECT_TRUE(XRSettings::enabled());
    XRSettings::SetEnabled(false);
    EXPECT_FALSE(XRSettings::enabled());
    XRSettings::SetEnabled(true);
    XRSettings::LoadDeviceByName("None");
    world.Step(kFrame);
    EXPECT_FALSE(XRSettings::enabled());
}

TEST(XR, DisplayIsPresentWithADeviceAndATrackedHeadset) {
    World world;
    auto tracking = std::make_shared<ScriptedTrackingSource>();
    XRSettings::SetTrackingSource(tracking);
    EXPECT_FALSE(XRDevice::isPresent());
    XRSettings::LoadDeviceByName("oculus");
    world.Step(kFrame);
    EXPECT_TRUE(XRDevice::isPresent());
    tracking->SetPresent(false);
    // No step comes between the change and the check, so presence has to follow the source at
    // once.
    EXPECT_FALSE(XRDevice::isPresent());
}

TEST(XR, CentreEyePoseIsReadEachFrameAndRecenterMovesTheOrigin) {
    World world;
    auto tracking = std::make_shared<ScriptedTrackingSource>();
    XRSettings::SetTrackingSource(tracking);
    XRSettings::LoadDeviceByName("cardboard");
    const Quaternion turned = Quat::Euler(20.0f, 90.0f, 0.0f);  // looking down a little, turned right
    // The pose is due on frame 2, so after the first step the head must still be at the origin.
    tracking->SetPoseAt(2, HeadPose{Vector3(1, 1.7f, 2), turned});
    world.Step(kFrame);
    ExpectNear(InputTracking::GetLocalPosition(XRNode::CenterEye), Vector3(0.0f));
    world.Step(kFrame);
    ExpectNear(InputTracking::GetLocalPosition(XRNode::CenterEye), Vector3(1, 1.7f, 2));
    EXPECT_NEAR(Quat::Angle(InputTracking::GetLocalRotation(XRNode::Head), turned), 0.0f, 1e-3f);
    // The eye sits half the separation to the head's own left, so the offset is turned with the
    // head before it is added.
    ExpectNear(InputTracking::GetLocalPosition(XRNode::LeftEye),
               Vector3(1, 1.7f, 2) + turned * Vector3(-InputTracking::kHalfEyeSeparation, 0, 0));

    InputTracking::Recenter();
    ExpectNear(InputTracking::GetLocalPosition(XRNode::CenterEye), Vector3(0.0f));
    // The heading is undone; the pitch stays.
    EXPECT_NEAR(Quat::Angle(InputTracking::GetLocalRotation(XRNode::CenterEye), Quat::Euler(20.0f, 0.0f, 0.0f)), 0.0f, 1e-2f);
    // Only z has changed since Recenter, from 2 to 3. The expected position turns that (0, 0, 1)
    // by the inverse of the 90-degree heading alone; the 20 degrees of pitch play no part.
    tracking->SetPose(HeadPose{Vector3(1, 1.7f, 3), turned});  // one step forward along the old heading's x
    world.Step(kFrame);
    ExpectNear(InputTracking::GetLocalPosition(XRNode::CenterEye), Quat::Inverse(Quat::Euler(0, 90, 0)) * Vector3(0, 0, 1));
}

TEST(XR, NoDeviceGivesTheRestPose) {
    World world;
    auto tracking = std::make_shared<ScriptedTrackingSource>();
    // The source has a pose away from the origin, so a zero position can only come from the
    // missing device.
    tracking->SetPose(HeadPose{Vector3(3, 3, 3), Quat::Euler(0, 45, 0)});
    XRSettings::SetTrackingSource(tracking);
    world.Step(kFrame);
    ExpectNear(InputTracking::GetLocalPosition(XRNode::CenterEye), Vector3(0.0f));
}

}  // namespace
}  // namespace engine
