#include "services/PlayfabPlatformService.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

void PlayfabPlatformService::Start() {
    std::weak_ptr<const int> life = m_life;
    engine::World::Current().mainThreadQueue()->Post([this, life] {
        if (life.lock()) OnFail();
    });
}

void PlayfabPlatformService::OnFail() {
    engine::Log::Info("Fail");
    OnInitialized(engine::EmptyEventArgs{});
}
