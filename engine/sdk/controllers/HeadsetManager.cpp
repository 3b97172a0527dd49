/*
 * Reports whether a headset display is present and counts the quit confirmations asked for in the
 * current world.
 */
#include "engine/sdk/controllers/HeadsetManager.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/xr/XRDevice.h"

namespace engine::sdk {

namespace {
// Kept as a system of the world and not as a static, so one world's requests do not show in
// another's count.
struct QuitDialogRecord final : WorldSystem {
    explicit QuitDialogRecord(World&) {}
    int requests = 0;
};
}  // namespace

bool HeadsetManager::isHmdPresent() { return XRDevice::isPresent(); }

void HeadsetManager::PlatformUIConfirmQuit() {
    World::Current().GetSystem<QuitDialogRecord>().requests += 1;
    Log::Info("Headset system: quit confirmation shown.");
}

int HeadsetManager::confirmQuitRequests() { return World::Current().GetSystem<QuitDialogRecord>().requests; }

}  // namespace engine::sdk
