#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/math/Quaternions.h"
#include "engine/xr/TrackingSource.h"

namespace engine {

// The world's VR state: the loaded device, the stereo switch and the centre eye's pose, taken
// from the tracking source at the start of each frame. Read through XRSettings, XRDevice and
// InputTracking. Main thread.
class XRSystem final : public WorldSystem {
public:
    explicit XRSystem(World& world);

    void SetTrackingSource(std::shared_ptr<TrackingSource> source) { m_source = std::move(source); }
    void OnFrameStart() override;

    const std::string& loadedDeviceName() const { return m_loaded; }
    // Takes effect at the start of the next frame. "None" unloads; an unknown name logs an
    // error and changes nothing.
    void LoadDeviceByName(const std::string& name);
    bool enabled() const { return m_enabled && !m_loaded.empty(); }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool isPresent() const;

    const HeadPose& centreEye() const { return m_centreEye; }
    void Recenter();

private:
    HeadPose Recentred(const HeadPose& raw) const;

    World& m_world;
    std::shared_ptr<TrackingSource> m_source;
    std::string m_loaded;
    std::optional<std::string> m_pending;
    bool m_enabled = false;
    HeadPose m_raw;
    HeadPose m_centreEye;
    Vector3 m_originPosition{0.0f};
    Quaternion m_originYaw{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion m_undoYaw = Quat::Inverse(m_originYaw);  // kept with it: every frame turns the head by it
};

}  // namespace engine
