#include "actors/PlayerHit.h"

#include "actors/EnemyPlaces.h"
#include "game/Game.h"
#include "ui/GUIManager.h"

namespace {

// The cosine of the half-angle of the cone ahead of the camera that reads as a hit from the front.
constexpr float kCenterCone = 0.7f;

// The vector on the ground plane, of unit length; zero when it has no ground extent.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 0.0f ? v / length : engine::Vector3(0.0f);
}

}  // namespace

HudHitDirection HitDirection(const engine::Transform& camera, const engine::Vector3& source) {
    const engine::Vector3 facing = Flat(camera.forward());
    const engine::Vector3 toSource = Flat(source - camera.position());
    if (glm::dot(facing, toSource) >= kCenterCone) return HudHitDirection::Center;
    return glm::dot(camera.right(), toSource) < 0.0f ? HudHitDirection::Left : HudHitDirection::Right;
}

void HitPlayer(Game& game, const engine::Vector3& source) {
    game.AddLives(-1);
    WaveData* run = game.CurrentRun();
    if (run) {
        run->killStreakCounter = 0;
        run->killStreakMultiplier = 1.0f;
    }
    GUIManager* gui = game.guiManager.get();
    const engine::Transform* camera = EnemyPlaces::PlayerCamera();
    if (gui && camera) gui->HUDHit(HitDirection(*camera, source));
    if (gui) gui->UpdateTexts();
    if (run && run->lives <= 0) game.GameOver(false);
}
