#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"

namespace Tolvane::Ostrum {

// The one main-thread dispatcher: carries work from other threads onto the main thread, and hosts
// timed routines for code that is no scene component. It sits on the world's main-thread queue,
// which the frame loop runs once a frame before Update: the queue is swapped out under its lock
// and run outside it, one action at a time (one that throws is logged and the rest still run),
// and an action queued by an action runs in the next frame.
class Dispatcher : public engine::Component {
public:
    // Created at the first call as the object "Dispatcher", kept across scene loads. The first
    // call must be on the main thread: code that will queue from other threads calls it there
    // first (Initialize() does nothing else).
    static Dispatcher& Instance();
    // Whether a dispatcher is registered in the running world.
    static bool IsInitialized();

    void Initialize() {}
    // Queues `action` for the main thread's next frame. Any thread, as long as this dispatcher
    // lives; a thread that may outlive it posts to queue() instead.
    void Invoke(std::function<void()> action);
    // The queue itself, shared with the world: posting to it stays harmless after the world ends.
    const std::shared_ptr<engine::MainThreadQueue>& queue() const { return m_queue; }

    // A second dispatcher removes its own object at once.
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::MainThreadQueue> m_queue;
    static engine::Ref<Dispatcher> s_instance;
};

}  // namespace Tolvane::Ostrum
