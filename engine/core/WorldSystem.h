#pragma once

namespace engine {

class World;

// An engine facility that runs inside the frame (physics, navigation, animation, audio...).
// Created on first use by World::GetSystem<T>() with the world as its only argument, and freed
// after every scene object, in reverse order of creation. Main thread only.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Once a frame, after the main-thread queue and before Update: devices are read here, so
    // every behaviour of the frame sees the same input.
    virtual void OnFrameStart() {}
    // Once a fixed step, after every FixedUpdate.
    virtual void OnFixedStep() {}
    // Once a frame, after Update, the delayed calls and the routines.
    virtual void OnAfterUpdate() {}
    // Once a frame, after LateUpdate.
    virtual void OnAfterLateUpdate() {}
    // When a scene has been built and woken.
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
    // Before the objects of the scene being left are freed.
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
