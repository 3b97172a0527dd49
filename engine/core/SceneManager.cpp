/*
 * Forwards each call to the World that is current at that moment and keeps no state; a load is
 * only requested here, and the World carries it out in EndOfFrame.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, std::function<void()> build) {
    World::Current().RegisterScene(buildIndex, std::move(name), std::move(build));
}

void SceneManager::LoadScene(int buildIndex) { World::Current().RequestSceneLoad(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::shared_ptr<AsyncOperation>(new AsyncOperation());
    World& world = World::Current();
    world.RequestSceneLoad(buildIndex);
    // Nothing pending means the index was refused as unregistered: no callback is queued, so the
    // operation stays at progress 0.
    if (!world.IsSceneLoadPending()) return operation;
    // The load runs at the end of this frame; the operation reads done from then on.
    world.mainThreadQueue()->Post([operation] { operation->m_done = true; });
    return operation;
}

int SceneManager::activeSceneBuildIndex() { return World::Current().activeSceneIndex(); }

std::string SceneManager::activeSceneName() { return World::Current().activeSceneName(); }

}  // namespace engine
