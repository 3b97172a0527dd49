/*
 * Holds the VR device and turns raw head poses into poses relative to a movable origin. Load
 * requests wait in m_pending until OnFrameStart, which applies them first and then reads the
 * source once, so a newly loaded device is tracked in that same frame. Recenter takes a new origin
 * from the last raw pose and does not read the source again.
 */
#include "engine/xr/XRSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr std::array<const char*, 3> kDevices = {"cardboard", "daydream", "oculus"};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

XRSystem::XRSystem(World& world) : m_world(world) {}

void XRSystem::LoadDeviceByName(const std::string& name) {
    const std::string device = Lower(name);
    if (device == "none") {
        // An empty string that is present means unload; an optional without a value means that
        // nothing is pending. A later request replaces an earlier one in the same frame.
        m_pending = std::string();
        return;
    }
    if (std::find(kDevices.begin(), kDevices.end(), device) == kDevices.end()) {
        Log::Error("XR device \"" + name + "\" is not supported.");
        return;
    }
    m_pending = device;
}

void XRSystem::OnFrameStart() {
    if (m_pending) {
        m_loaded = *m_pending;
        m_pending.reset();
    }
    const bool tracking = !m_loaded.empty() && m_source;
    m_raw = tracking ? m_source->ReadHead(m_world.clock().frameCount) : HeadPose{};
    m_centreEye = Recentred(m_raw);
}

bool XRSystem::isPresent() const { return !m_loaded.empty() && m_source && m_source->IsHeadMountedDisplayPresent(); }

void XRSystem::Recenter() {
    // The origin moves under the head and turns to its heading; pitch and roll stay the world's.
    const Vector3 forward = m_raw.rotation * Vector3(0.0f, 0.0f, 1.0f);
    // Yaw is measured from +z towards +x: a forward of (1, 0, 0) gives atan2(1, 0), which is 90
    // degrees.
    const float yaw = std::atan2(forward.x, forward.z);
    m_originYaw = Quat::AngleAxis(glm::degrees(yaw), Vector3(0.0f, 1.0f, 0.0f));
    m_undoYaw = Quat::Inverse(m_originYaw);
    m_originPosition = m_raw.position;
    m_centreEye = Recentred(m_raw);
}

// The origin is subtracted before the turn. With the origin at (1, 0, 0) and a yaw of 90 degrees,
// a head at (2, 0, 0) comes out at (0, 0, 1), one unit straight ahead.
HeadPose XRSystem::Recentred(const HeadPose& raw) const {
    return HeadPose{m_undoYaw * (raw.position - m_originPosition), m_undoYaw * raw.rotation};
}

}  // namespace engine
