#pragma once

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine::test {

// A world whose data folder is a fresh temporary folder, stepped at fixed frame times.
class SdkWorld {
public:
    SdkWorld() { Application::SetPersistentDataPath(folder.path().string()); }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(0.02f);
    }
    // Ends this world and starts a new one on the same data folder (a restart of the program).
    void Restart() {
        world.reset();
        world = std::make_unique<World>();
    }

    TempFolder folder;
    std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace engine::test
