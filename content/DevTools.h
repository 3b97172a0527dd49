#pragma once

#include "engine/math/Vector.h"

class ReplaceSkeletonNames;
class SpinTest;
class Test;
class TestRagdoll;

// Places the development tools in the running scene, each as a test scene of its authors would
// hold it, with one of the town's enemies ("Enemies/Thrower", registered by Content) where a tool
// needs a character. Only the program's --dev sessions and the tests place them: no game scene
// does.
class DevTools {
public:
    // A "Test" object at `at` with an enemy below it, whose animator it drives. The enemy's own
    // behaviour is switched off, so only the tool moves it.
    static Test& PlaceAnimationTest(const engine::Vector3& at);
    // A "TestRagdoll" object at `at` that spawns the enemy template.
    static TestRagdoll& PlaceRagdollTest(const engine::Vector3& at);
    // A 1 m crate of 20 kg at `at`, on a body with gravity, pushed up and spun by the space key.
    static SpinTest& PlaceSpinTest(const engine::Vector3& at);
    // An enemy model at `at` carrying the renamer, with its defaults.
    static ReplaceSkeletonNames& PlaceSkeletonRename(const engine::Vector3& at);
};
