#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/time/Routine.h"
#include "utility/TypeName.h"

namespace Tolvane::Ostrum {

// A pool of scene components of type T. Idle items sit inactive under the pool's root, oldest
// first; Get hands out the oldest (or a new one), Put takes one back. The idle list keeps its
// storage: once it has held as many as are ever idle at once, Get and Put cost no allocation. The root and the items are
// scene objects and go with their scene: items freed meanwhile are skipped. Main thread only.
template <class T>
class ObjectPool {
public:
    using CreateFunc = std::function<T*()>;
    using ResetAction = std::function<void(T&)>;

    // Without a root the pool makes its own scene object, "Pool(" + T's simple name + ")"; without
    // a reset action items come back as they are.
    ObjectPool(CreateFunc createFunc, ResetAction resetAction = {})
        : ObjectPool(nullptr, std::move(createFunc), std::move(resetAction)) {}
    ObjectPool(engine::Transform* root, CreateFunc createFunc, ResetAction resetAction)
        : _createFunc(std::move(createFunc)), _resetAction(std::move(resetAction)) {
        if (!root) root = &engine::GameObject::Create("Pool(" + SimpleTypeName<T>() + ")")->transform();
        _root = root;
        if (!_resetAction) _resetAction = [](T&) {};
    }
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Idle items still alive.
    int Count() {
        DropFreed();
        return static_cast<int>(_queue.size());
    }
    engine::Transform* root() const { return _root.get(); }

    // The oldest idle item, else a new one (not reset), activated. Null, with a logged error,
    // when a new one was needed and the create function gave none.
    T* Get() {
        DropFreed();
        T* item = nullptr;
        if (!_queue.empty()) {
            item = _queue.front().get();
            _queue.erase(_queue.begin());
        } else {
            item = _createFunc();
            if (!item) {
                engine::Log::Error("Pool(" + SimpleTypeName<T>() + ") could not create an item");
                return nullptr;
            }
        }
        OnGet(*item);
        return item;
    }

    // Resets and deactivates the item, moves it under the root keeping its world pose and queues
    // it last. Null is refused with a logged error.
    void Put(T* item) {
        if (!item) {
            engine::Log::Error("Pool(" + SimpleTypeName<T>() + ") was handed no item");
            return;
        }
        _resetAction(*item);
        OnPut(*item);
        item->transform().SetParent(_root.get(), true);
        _queue.emplace_back(item);
    }

    // Fills the pool up to `count` idle items, at most `maxItemsPerFrame` a frame; host it on a
    // component that lives no longer than the pool. A failure to create is logged and ends it.
    engine::Routine PreallocateInstancesCoroutine(int count, int maxItemsPerFrame) {
        _queue.reserve(static_cast<std::size_t>(std::max(count, 0)));
        while (Count() < count) {
            if (!PreallocateStep(std::min(count - Count(), maxItemsPerFrame))) co_return;
            co_await engine::NextFrame();
        }
    }

protected:
    virtual void OnGet(T& item) { item.gameObject().SetActive(true); }
    virtual void OnPut(T& item) { item.gameObject().SetActive(false); }

private:
    // Creates and puts `n` items; false when one failed.
    bool PreallocateStep(int n) {
        for (int i = 0; i < n; ++i) {
            try {
                T* item = _createFunc();
                if (!item) throw std::runtime_error("Pool(" + SimpleTypeName<T>() + ") could not create an item");
                item->transform().SetParent(_root.get(), true);
                Put(item);
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
                return false;
            }
        }
        return true;
    }
    void DropFreed() {
        std::erase_if(_queue, [](const engine::Ref<T>& item) { return !item; });
    }

    // Oldest first; few enough that taking the front shifts little.
    std::vector<engine::Ref<T>> _queue;
    engine::Ref<engine::Transform> _root;
    CreateFunc _createFunc;
    ResetAction _resetAction;
};

}  // namespace Tolvane::Ostrum
