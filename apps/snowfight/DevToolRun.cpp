/*
 * Runs one developer tool, picked by name, in a live world and reports in text what it did.
 * RunDevTool builds a DevSession, which puts its scripted input in place, steps one frame and then
 * requires the hub before it places anything. Each test places its tool ahead of the camera,
 * triggers it by a direct call or a scripted space key, steps fixed frames and reads the resulting
 * state. Waits are counted in frames, so 60 of them are one game second. The exit code is 0 after
 * a test and 2 when the hub is absent or the name is unknown.
 */
#include "apps/snowfight/DevToolRun.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "actors/Enemy.h"
#include "actors/ReplaceSkeletonNames.h"
#include "actors/SpinTest.h"
#include "actors/Test.h"
#include "actors/TestRagdoll.h"
#include "content/DevTools.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Game.h"

namespace {

using engine::Vector3;

constexpr float kFrameTime = 1.0f / 60.0f;

// Text beyond 255 characters is cut off by snprintf. The values go through C varargs, so a
// std::string has to be passed as its c_str().
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// Rounding noise around zero prints as 0, not -0.
std::string Triple(const Vector3& v, int decimals) {
    // Half a unit of the last printed digit: with one decimal this is 0.05, so -0.04 becomes 0 and
    // prints as 0.0 instead of -0.0.
    const float least = 0.5f * std::pow(10.0f, static_cast<float>(-decimals));
    const auto tidy = [least](float value) { return std::fabs(value) < least ? 0.0f : value; };
    return Format("(%.*f, %.*f, %.*f)", decimals, tidy(v.x), decimals, tidy(v.y), decimals, tidy(v.z));
}

std::string Place(const Vector3& at) { return Triple(at, 1); }

// Keeps references to the world and the report function, so both must outlive the session.
class DevSession {
public:
    DevSession(engine::World& world, const std::function<void(const std::string&)>& report)
        : m_world(world), m_report(report) {
        // The member's default initializer has run before this body, so the script already exists
        // here.
        engine::Input::SetSource(m_script);
    }

    // `distance` metres ahead of the player's view, on the ground.
    Vector3 InFront(float distance) const {
        const Game* game = Game::instance.get();
        const engine::Camera* camera = game ? game->mainCamera.get() : nullptr;
        // Without a hub or camera the distance is measured from the world origin along z.
        if (!camera) return Vector3(0.0f, 0.0f, distance);
        Vector3 ahead = camera->transform().forward();
        ahead.y = 0.0f;
        const float length = glm::length(ahead);
        // A view straight up or down leaves almost nothing once the height is dropped; dividing by
        // that length would give garbage, so world forward stands in.
        ahead = length > 1e-4f ? ahead / length : Vector3(0.0f, 0.0f, 1.0f);
        Vector3 at = camera->transform().position() + ahead * distance;
        at.y = 0.0f;
        return at;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_world.Step(kFrameTime);
    }

    // The space key goes down in the next frame and up in the one after; both are stepped.
    void PressSpace() {
        // The tap is booked by frame number before stepping: at count 100 it is set for frame 101,
        // the first of the two stepped below.
        const std::uint64_t next = engine::Time::frameCount() + 1;
        m_script->Tap(next, engine::KeyCode::Space);
        Frames(2);
    }

    void Report(const std::string& line) const { m_report(line); }

    void AnimationTest();
    void RagdollTest();
    void SpinTest();
    void SkeletonRename();

private:
    // Steps `count` frames and names each animator state met on the way.
    std::string StatesOver(const engine::Animator& animator, int count);

    engine::World& m_world;
    const std::function<void(const std::string&)>& m_report;
    std::shared_ptr<engine::ScriptedInputSource> m_script = std::make_shared<engine::ScriptedInputSource>();
};

// The state is sampled after each frame, so one entered and left within a single frame goes
// unseen. Repeats are merged but returns are kept: samples A, A, B, A give "A -> B -> A".
std::string DevSession::StatesOver(const engine::Animator& animator, int count) {
    std::string last = animator.GetCurrentAnimatorStateInfo().name;
    std::string states = last;
    for (int i = 0; i < count; ++i) {
        Frames(1);
        std::string now = animator.GetCurrentAnimatorStateInfo().name;
        if (now == last) continue;
        states += " -> " + now;
        last = std::move(now);
    }
    return states;
}

void DevSession::AnimationTest() {
    ::Test& test = DevTools::PlaceAnimationTest(InFront(6.0f));
    Frames(1);
    const engine::Animator& animator = *test.anim;
    Report("Test: an enemy at " + Place(test.transform().position()) + ", its animator in state " +
           animator.GetCurrentAnimatorStateInfo().name);
    // Each call is given a second and a half, enough for the throw clip to play out.
    constexpr int kWatch = 90;
    test.Crouch();
    Report("Crouch: " + StatesOver(animator, kWatch));
    test.Stand();
    Report("Stand: " + StatesOver(animator, kWatch));
    test.Throw();
    Report("Throw: " + StatesOver(animator, kWatch));
    // Copied before Die, so the search below has a fixed centre whatever happens to the enemy.
    const Vector3 at = test.transform().position();
    test.Die();
    Frames(1);
    const bool gone = test.GetComponentInChildren<Enemy>(true) == nullptr;
    int bodies = 0;
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
        // Counts each non-kinematic body within 3 m, height included, whether or not it came from
        // the enemy.
        bodies += glm::length(body->transform().position() - at) < 3.0f && !body->isKinematic() ? 1 : 0;
    }
    Report(Format("Die: the enemy is %s, %d loose bodies lie where it stood", gone ? "gone" : "still there", bodies));
}

void DevSession::RagdollTest() {
    TestRagdoll& tool = DevTools::PlaceRagdollTest(InFront(8.0f));
    Frames(1);
    for (int press = 1; press <= 3; ++press) {
        PressSpace();
        // The branch follows the tool's state after the press, not the press number, so the report
        // tells what really happened.
        if (tool.isAlive && tool.enemy) {
            const Enemy& enemy = *tool.enemy;
            const Vector3 start = enemy.transform().position();
            Report(Format("space %d: test enemy spawned at %s, heading for waypoint \"%s\" of %zu", press,
                          Place(start).c_str(),
                          enemy.navDestination ? enemy.navDestination->gameObject().name().c_str() : "none",
                          enemy.navPoints->size()));
            Frames(120);
            // The enemy may be gone after those two seconds, so the tool's pointer is tested again
            // and the reference taken above is not used; `start` is a copy and stays valid.
            if (tool.enemy) {
                Report(Format("  2 s later: %.1f m from its start, state %s",
                              glm::length(tool.enemy->transform().position() - start),
                              Enemy::StateName(tool.enemy->m_state)));
            }
        } else {
            Frames(1);
            Report(Format("space %d: test enemy died; its ragdoll falls", press));
        }
    }
}

void DevSession::SpinTest() {
    ::SpinTest& crate = DevTools::PlaceSpinTest(InFront(4.0f) + Vector3(0.0f, 0.5f, 0.0f));
    // The crate is placed half a metre up; a second passes first so that its drop does not mix
    // with the effect of the first press.
    Frames(60);
    const engine::Rigidbody& body = *crate.rb;
    for (int press = 1; press <= 2; ++press) {
        PressSpace();
        // With the two frames of PressSpace this makes three, so the velocities are read 0.05 s
        // after the tap was booked.
        Frames(1);
        Report(Format("space %d: the crate moves at %s m/s and turns at %s rad/s", press,
                      Triple(body.velocity(), 2).c_str(), Triple(body.angularVelocity(), 2).c_str()));
        Frames(120);
        Report("  2 s later: at " + Place(crate.transform().position()));
    }
}

void DevSession::SkeletonRename() {
    ReplaceSkeletonNames& renamer = DevTools::PlaceSkeletonRename(InFront(6.0f));
    std::vector<std::string> before;
    // The names are copied because Replace may change them on the same objects.
    for (const engine::GameObject* object : renamer.gameObject().Hierarchy(true)) before.push_back(object->name());
    renamer.Replace();
    Report(Format("ReplaceSkeletonNames: source \"%s\", target \"%s\"", renamer.source.c_str(), renamer.target.c_str()));
    const std::vector<engine::GameObject*> after = renamer.gameObject().Hierarchy(true);
    // Old and new names are paired by index, which relies on Hierarchy listing the objects in the
    // same order both times; the shorter list ends the loop.
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        Report("  " + before[i] + " -> " + after[i]->name());
    }
}

}  // namespace

int RunDevTool(engine::World& world, const std::string& tool, const std::function<void(const std::string&)>& report) {
    // Built before the first frame, so that the scripted input is already the source when the
    // world steps.
    DevSession session(world, report);
    session.Frames(1);
    if (!Game::instance.get()) {
        report("the loaded scene has no hub to place the tool by");
        return 2;
    }
    if (tool == "enemy") {
        session.AnimationTest();
    } else if (tool == "ragdoll") {
        session.RagdollTest();
    } else if (tool == "spin") {
        session.SpinTest();
    } else if (tool == "skeleton") {
        session.SkeletonRename();
    } else {
        report("no such tool: " + tool);
        return 2;
    }
    return 0;
}
