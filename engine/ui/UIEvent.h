#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A list of listeners that the scene or code binds to an interface event (a button's click, a
// slider's change). Listeners run in the order added; a listener added or removed during Invoke
// takes effect from the next Invoke. A listener bound to an owner is dropped once the owner is
// freed, so a destroyed component is never called. Main thread.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    int AddListener(const Object& owner, Listener listener) { return Add(std::move(listener), owner.LifeToken(), true); }
    void RemoveListener(int id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_entries.clear(); }
    int listenerCount() const { return static_cast<int>(m_entries.size()); }

    void Invoke(Args... args) {
        std::erase_if(m_entries, [](const Entry& e) { return e.owned && e.owner.expired(); });
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            if (entry.owned && entry.owner.expired()) continue;
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
        std::weak_ptr<const void> owner;
        bool owned;
    };
    int Add(Listener listener, std::weak_ptr<const void> owner, bool owned) {
        m_entries.push_back(Entry{++m_lastId, std::move(listener), std::move(owner), owned});
        return m_lastId;
    }

    std::vector<Entry> m_entries;
    int m_lastId = 0;
};

}  // namespace engine
