#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "apps/snowfight/AutoPlayerHands.h"
#include "apps/snowfight/BallisticAim.h"
#include "apps/snowfight/FoundObjects.h"
#include "apps/snowfight/PopupConfirmer.h"
#include "apps/snowfight/TargetMotion.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/input/InputSource.h"

namespace engine {
class GameObject;
}  // namespace engine
class Enemy;
class Game;
class Gun;
class Pickup;
class PlayerController;
class Scores;
class Snowball;

// A player for headless runs, fed to the world as its input source: each frame it reads the
// scene as the previous frame left it and holds the rig's input as a player would, through its
// hands (the headset rig's controller or remote unless told otherwise). First it shoots down the
// boulders on their way to the head (the shield does not stop them), a ball for each of their
// sizes. Then it points at the nearest enemy that may be shot (one that stands still before one
// that runs), leading the shot so that the ball meets it, and clicks when the shot would hit, the
// rig is ready and no ball of its own is already on its way to that enemy. When no enemy can be
// hit now it shoots the pickups, then the presents, within reach (the presents not with the
// rocket gun: only a ball claims them). It fires the gun it holds as that gun shoots: bullets on
// their own flight, the ice ray straight and at once, at the head when cover hides the middle.
// While an enemy ball is about to reach the head it raises the shield, turned toward the ball. A
// tutorial pop-up it confirms as soon as it has opened, before anything else.
// It only reads the scene and game time, so the same world gives the same play. Main thread.
class AutoPlayer final : public engine::InputSource {
public:
    explicit AutoPlayer(const ThrowModel& model, std::unique_ptr<AutoPlayerHands> hands = HeadsetRigHands())
        : m_aim(model), m_hands(std::move(hands)) {}

    // The flight of the hub's rig's throw: the rig's force on a ball of the hub's snowball
    // template, under the world's gravity and fixed step. Asks the template on a dormant copy.
    static ThrowModel ThrowOf(const Game& game);

    void ReadFrame(std::uint64_t frame, engine::DeviceState& state) override;

    // An enemy ball this close to its end, in seconds, raises the shield.
    static constexpr float ShieldLead = 0.45f;
    // A throw whose ball passes further than this from the target's middle is not thrown.
    static constexpr float LargestMiss = 0.2f;

private:
    struct Aim {
        engine::Vector3 direction{0.0f, 0.0f, 1.0f};
        float flightTime = 0.0f;
        bool onTarget = false;
    };
    // A ball of ours on its way to a target, due at game time `due`.
    struct Throw {
        engine::Ref<engine::GameObject> target;
        float due = 0.0f;
    };
    // What the hand shoots with now: the glove's throw, a gun's bullets or the ice ray.
    struct Shooter {
        engine::Vector3 origin{0.0f};
        const BallisticAim* aim = nullptr;  // null for the ray
        float releaseDelay = 0.0f;
        bool ready = false;
    };
    // Something to shoot at: where its middle is `seconds` from now, and whether that is known
    // (an enemy's place while it runs straight, a boulder's until its arc ends, a prize's always).
    struct Target {
        engine::GameObject* object = nullptr;
        TargetMotion motion;
        const Enemy* enemy = nullptr;
        // How far above its middle the target still stands: the ray tries there when something
        // covers the middle (a thrower behind a wall shows its head).
        float height = 0.0f;

        bool Foreseeable(float seconds) const;
    };
    // An enemy that may be shot, by whether it runs and then by how far its middle is.
    struct RankedEnemy {
        std::pair<bool, float> rank;
        Enemy* enemy = nullptr;
        engine::Vector3 middle{0.0f};
    };

    // The balls under the hub's snowball parent (the enemies' and ours), looked up once a frame.
    const std::vector<Snowball*>& BallsOf(const Game& game);
    // The T on each active object right under `parent`, in its children's order.
    template <class T>
    static void RootsUnder(const engine::Transform* parent, std::vector<T*>& out);
    // The enemy ball of `balls` that reaches the head soonest within ShieldLead; null without
    // one. Boulders do not count: the shield does not stop them.
    static Snowball* IncomingBall(const std::vector<Snowball*>& balls, const engine::Vector3& head);
    // After the boulders among `balls`, the enemies that may be shot and have no ball of ours on
    // their way (those standing still first, the nearest first); then the pickups and, unless
    // the rig holds the rocket gun, the presents within reach.
    const std::vector<Target>& Targets(const Game& game, const PlayerController& rig,
                                       const std::vector<Snowball*>& balls, const engine::Vector3& from);
    // Adds the boulders on their way to the head that still lack balls of ours, the nearest to
    // its end first.
    void AddBoulders(const std::vector<Snowball*>& balls, const engine::Vector3& head, std::vector<Target>& targets);
    bool AwaitingBall(const engine::GameObject& target) const;
    int BallsAwaited(const engine::GameObject& target) const;
    // What a gun is, for the gun last asked about.
    struct GunKind {
        engine::Ref<const Gun> gun;
        bool ice = false;
        bool rocket = false;
    };
    const GunKind& KindOf(const Gun& gun);
    Shooter ShooterOf(const PlayerController& rig, const engine::Transform& thrower);
    const BallisticAim& BulletAim(const Gun& gun);
    // Aims at the first target that a shot now would hit and clicks, or, without one, holds
    // the controller toward the first target.
    void Attack(engine::DeviceState& state, const PlayerController& rig, const engine::Transform& thrower,
                const std::vector<Target>& targets);
    Aim AimAt(const Target& target, const Shooter& shooter) const;
    // Seconds until the ball of a throw under way leaves the hand, or that of a new throw.
    float ReleaseDelay() const;
    // Presses fire when `wanted` and it was up in the last frame; true on a press. A press needs
    // a frame up before it, or the rig sees no new press.
    bool Click(engine::DeviceState& state, bool wanted);
    // Between survival checkpoints: presses the next checkpoint's marker with the pointer, once.
    void PressOfferedCheckpoint(engine::DeviceState& state, const Game& game, const PlayerController& rig,
                                const engine::Transform& thrower);

    PopupConfirmer m_popups;
    BallisticAim m_aim;
    std::unique_ptr<AutoPlayerHands> m_hands;
    // The flight of each gun's bullet, by bullet template.
    std::map<const engine::Template*, BallisticAim> m_bulletAims;
    GunKind m_gunKind;
    bool m_clickHeld = false;
    std::optional<float> m_pressTime;
    std::vector<Throw> m_throws;
    // Kept from frame to frame for their storage.
    std::vector<Snowball*> m_balls;
    std::vector<Enemy*> m_enemies;
    std::vector<Snowball*> m_boulders;
    std::vector<RankedEnemy> m_ranked;
    std::vector<engine::GameObject*> m_prizes;
    std::vector<Target> m_targets;
    std::vector<engine::Vector3> m_path;
    FoundObjects<Pickup> m_pickups;
    FoundObjects<Scores> m_presents;
    int m_offer = -1;
    int m_offerAimFrames = 0;
    int m_pressedOffer = -1;
};
