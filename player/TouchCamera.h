#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

// Looks around on the touch screen: one finger that lands on the left half of the screen is
// tracked until it lifts (or the system cancels it); once it has left a dead zone of
// DragThreshold pixels its movement turns the target yaw and pitch, and the camera eases toward
// the target by unscaled time, so it also eases while the game is frozen. Dragging up looks up,
// dragging right turns right. Touches on the right half belong to the phone rig. Main thread.
class TouchCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    // Degrees per pixel of drag.
    float _speedX = 0.5f;
    float _speedY = 0.5f;
    bool _invert = false;
    // How fast the camera eases toward the target, per second.
    float _slerpSpeed = 15.0f;

    static constexpr float DragThreshold = 15.0f;
    static constexpr float PitchLimit = 85.0f;

    // Straight ahead again and no finger tracked; the camera itself eases back.
    void Reset();

    void Update() override;

    float pitch() const { return _xRot; }
    float yaw() const { return _yRot; }
    int fingerId() const { return _fingerId; }

private:
    void HandleTouch(const engine::Touch& touch);
    void Apply(const engine::Vector2& position);

    bool _dragging = false;
    float _xRot = 0.0f;
    float _yRot = 0.0f;
    engine::Vector3 _startPos{0.0f};
    engine::Vector2 _previousPos{0.0f};
    engine::Vector3 _deltaPos{0.0f};
    bool _updateCamera = false;
    int _fingerId = -1;
};
