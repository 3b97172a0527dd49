#include "apps/snowfight/PhonePlayerHands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceState.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/xr/InputTracking.h"
#include "player/CardboardPlayerController.h"
#include "player/HandController.h"
#include "player/TouchCamera.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A throw leaving within this angle of its aim still meets its target.
constexpr float kAimedDegrees = 0.3f;
constexpr int kLookFinger = 0;

Vector2 ScreenPoint(float x, float y) {
    return Vector2(x * static_cast<float>(engine::Screen::width()), y * static_cast<float>(engine::Screen::height()));
}

// The fingers on the screen, each kept in the device record by id.
class Fingers {
public:
    void Put(engine::DeviceState& state, int id, const Vector2& at) {
        auto found = std::find_if(state.touches.begin(), state.touches.end(), [id](const auto& t) { return t.fingerId == id; });
        if (found == state.touches.end()) {
            state.touches.push_back({id, at, false});
        } else {
            found->position = at;
        }
    }
    void Lift(engine::DeviceState& state, int id) {
        std::erase_if(state.touches, [id](const auto& t) { return t.fingerId == id; });
    }
    // A new finger for each press, as a phone numbers them.
    int NextPressFinger() { return ++m_lastPress; }

private:
    int m_lastPress = kLookFinger;
};

// Both phone hands throw from the right hand, which hangs under the camera and looks along it.
class PhoneHandsBase : public AutoPlayerHands {
public:
    const engine::Transform* Thrower(const PlayerController& rig) const override {
        const auto* phoneRig = dynamic_cast<const CardboardPlayerController*>(&rig);
        return phoneRig && phoneRig->Right ? &phoneRig->Right->transform() : nullptr;
    }
    bool Aimed(const PlayerController& rig, const Vector3& direction) const override {
        const engine::Transform* thrower = Thrower(rig);
        if (!thrower || glm::length(direction) <= 0.0f) return false;
        const float cosine = glm::dot(thrower->forward(), glm::normalize(direction));
        return cosine >= std::cos(glm::radians(kAimedDegrees));
    }

    void Fire(engine::DeviceState& state, bool press) override {
        if (press && m_pressFinger < 0) {
            m_pressFinger = m_fingers.NextPressFinger();
            m_fingers.Put(state, m_pressFinger, PressPoint());
            if (m_pressesMouse) state.SetKey(engine::KeyCode::Mouse0, true);
        } else if (!press && !m_shieldHeld) {
            Release(state);
        }
    }

    // The shield is a press held down.
    void Shield(engine::DeviceState& state, bool raise) override {
        if (raise) {
            if (m_pressFinger < 0) Fire(state, true);
            m_shieldHeld = true;
        } else if (m_shieldHeld) {
            m_shieldHeld = false;
            Release(state);
        }
    }

    // The interface takes touches on the screen: a finger lands on the button where it shows.
    bool PointAtButton(engine::DeviceState&, const PlayerController& rig, const Vector3& point) override {
        const engine::Camera* camera = rig.PlayerCamera();
        if (!camera) return false;
        const Vector3 screen = camera->WorldToScreenPoint(point);
        m_button = Vector2(screen);
        const Vector2 size = ScreenPoint(1.0f, 1.0f);
        return screen.z > 0.0f && m_button.x >= 0.0f && m_button.y >= 0.0f && m_button.x < size.x && m_button.y < size.y;
    }
    void PressButton(engine::DeviceState& state, bool press) override {
        if (press && m_buttonFinger < 0) {
            m_buttonFinger = m_fingers.NextPressFinger();
            m_fingers.Put(state, m_buttonFinger, m_button);
        } else if (!press && m_buttonFinger >= 0) {
            m_fingers.Lift(state, m_buttonFinger);
            m_buttonFinger = -1;
        }
    }

protected:
    explicit PhoneHandsBase(bool pressesMouse) : m_pressesMouse(pressesMouse) {}

    virtual Vector2 PressPoint() const = 0;
    bool Pressing() const { return m_pressFinger >= 0; }

    // The direction in the rig root's space, where the camera turns.
    static Vector3 InRig(const PlayerController& rig, const Vector3& direction) {
        const engine::Camera* camera = rig.PlayerCamera();
        const engine::Transform* root = camera ? camera->transform().parent() : nullptr;
        const engine::Quaternion rotation = root ? root->rotation() : engine::Quat::Identity;
        return engine::Quat::Inverse(rotation) * glm::normalize(direction);
    }

    Fingers m_fingers;

private:
    void Release(engine::DeviceState& state) {
        if (m_pressFinger < 0) return;
        m_fingers.Lift(state, m_pressFinger);
        if (m_pressesMouse) state.SetKey(engine::KeyCode::Mouse0, false);
        m_pressFinger = -1;
    }

    bool m_pressesMouse;
    int m_pressFinger = -1;
    bool m_shieldHeld = false;
    Vector2 m_button{0.0f};
    int m_buttonFinger = -1;
};

class TouchScreen final : public PhoneHandsBase {
public:
    TouchScreen() : PhoneHandsBase(false) {}

    void Aim(engine::DeviceState& state, const PlayerController& rig, const Vector3& direction) override {
        const engine::Camera* camera = rig.PlayerCamera();
        const TouchCamera* look = camera ? camera->GetComponent<TouchCamera>() : nullptr;
        if (!look || glm::length(direction) <= 0.0f) return;
        if (!m_looking) {
            m_look = Home();
            m_fingers.Put(state, kLookFinger, m_look);
            m_looking = true;
            return;
        }
        if (Drifted() && !Pressing()) {
            // A finger at the screen's edge lifts and lands again in the middle of its half.
            m_fingers.Lift(state, kLookFinger);
            m_looking = false;
            return;
        }
        const Vector3 local = InRig(rig, direction);
        const float yaw = glm::degrees(std::atan2(local.x, local.z));
        const float pitch = -glm::degrees(std::asin(std::clamp(local.y, -1.0f, 1.0f)));
        float turn = std::remainder(yaw - look->yaw(), 360.0f);
        const float tilt = std::clamp(pitch, -TouchCamera::PitchLimit, TouchCamera::PitchLimit) - look->pitch();
        m_look += Vector2(turn / look->_speedX, -tilt / look->_speedY);
        m_fingers.Put(state, kLookFinger, m_look);
    }

    // The rig throws when the finger lifts, a frame after it landed.
    float FireLag() const override { return 1.0f / 60.0f; }

protected:
    // Low on the right half, clear of the boards and pop-ups that stand before the view.
    Vector2 PressPoint() const override { return ScreenPoint(0.9f, 0.1f); }

private:
    static Vector2 Home() { return ScreenPoint(0.25f, 0.5f); }
    bool Drifted() const {
        const Vector2 low = ScreenPoint(0.05f, 0.05f);
        const Vector2 high = ScreenPoint(0.45f, 0.95f);
        return m_look.x < low.x || m_look.y < low.y || m_look.x > high.x || m_look.y > high.y;
    }
    Vector2 m_look{0.0f};
    bool m_looking = false;
};

class HeldUp final : public PhoneHandsBase {
public:
    HeldUp(std::shared_ptr<PhoneHead> head, bool inViewer)
        : PhoneHandsBase(true), m_head(std::move(head)), m_inViewer(inViewer) {}

    void Aim(engine::DeviceState&, const PlayerController& rig, const Vector3& direction) override {
        if (!m_head || glm::length(direction) <= 0.0f) return;
        const engine::Quaternion wanted = engine::Quat::LookRotation(InRig(rig, direction));
        // The camera follows the recentred eye: undo the recentring that lies between the pose
        // given last and the eye it became.
        const engine::Quaternion eye = engine::InputTracking::GetLocalRotation(engine::XRNode::CenterEye);
        m_head->SetRotation(glm::normalize(m_head->rotation() * engine::Quat::Inverse(eye) * wanted));
    }

    // In the viewer the screen cannot be touched where a button shows: the gaze's reticle rests
    // on the button and the viewer's button presses, as for a throw.
    bool PointAtButton(engine::DeviceState& state, const PlayerController& rig, const Vector3& point) override {
        if (!m_inViewer) return PhoneHandsBase::PointAtButton(state, rig, point);
        const engine::Camera* camera = rig.PlayerCamera();
        const auto* phoneRig = dynamic_cast<const CardboardPlayerController*>(&rig);
        if (!camera || !phoneRig) return false;
        Aim(state, rig, point - camera->transform().position());
        return PointerOn(phoneRig->Reticle.get(), point);
    }
    void PressButton(engine::DeviceState& state, bool press) override {
        if (m_inViewer) {
            Fire(state, press);
        } else {
            PhoneHandsBase::PressButton(state, press);
        }
    }

protected:
    Vector2 PressPoint() const override { return ScreenPoint(0.9f, 0.1f); }

private:
    std::shared_ptr<PhoneHead> m_head;
    bool m_inViewer;
};

}  // namespace

std::unique_ptr<AutoPlayerHands> PhonePlayerHands(GamePlayMode mode, std::shared_ptr<PhoneHead> head) {
    if (mode == GamePlayMode::Mobile) return std::make_unique<TouchScreen>();
    return std::make_unique<HeldUp>(std::move(head), mode == GamePlayMode::Vr);
}
