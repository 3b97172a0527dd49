/*
 * Keeps one dispatcher object across scene loads and hands queued work to the world's main-thread
 * queue, which Awake fetches; Invoke needs that to have happened.
 */
#include "utility/Dispatcher.h"

#include <utility>

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"

namespace Tolvane::Ostrum {

engine::Ref<Dispatcher> Dispatcher::s_instance;

Dispatcher& Dispatcher::Instance() {
    if (Dispatcher* existing = s_instance.get()) return *existing;
    engine::GameObject* object = engine::GameObject::Create("Dispatcher");
    auto* dispatcher = object->AddComponent<Dispatcher>();
    engine::DontDestroyOnLoad(*object);
    return *dispatcher;
}

bool Dispatcher::IsInitialized() { return static_cast<bool>(s_instance); }

void Dispatcher::Invoke(std::function<void()> action) { m_queue->Post(std::move(action)); }

void Dispatcher::Awake() {
    // Fetched before the duplicate check, so even a dispatcher about to be removed holds a queue
    // for Invoke.
    m_queue = engine::World::Current().mainThreadQueue();
    if (s_instance && s_instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    s_instance = this;
}

// s_instance is not cleared here: a Ref reads null once its object is gone, and Instance() then
// makes a new dispatcher.
void Dispatcher::OnDestroy() {
    StopAllCoroutines();
    engine::Log::Info("Destroying Dispatcher");
}

}  // namespace Tolvane::Ostrum
