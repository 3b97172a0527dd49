#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

// Arguments of an event that carries nothing but its sender.
struct EmptyEventArgs {};

// A multicast event: handlers are called with (sender, arguments) in the order they subscribed.
//
// Each subscription has a key: a plain pointer, or an (object, member function) pair, so that
// `Unsubscribe(this, &C::OnThing)` undoes `Subscribe(this, &C::OnThing)`. Subscribing a key that is
// already subscribed replaces its handler and keeps one subscription, in its original place.
//
// Subscribing and unsubscribing from inside a handler is safe: a handler removed during a raise
// is not called afterwards in that raise; a key added during a raise is first called by the next
// (a key replaced during a raise is called with its new handler if the raise has not reached it).
//
// Thread: main thread only; an event is not safe to use from two threads.
// Copying is refused: subscriptions belong to one event.
template <class TArgs>
class Event {
public:
    using Handler = std::function<void(const void* sender, const TArgs& args)>;
    template <class C>
    using Method = void (C::*)(const void* sender, const TArgs& args);

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void Subscribe(const void* key, Handler handler) { Add(PlainKey(key), std::move(handler)); }

    // `obj` must outlive the subscription (unsubscribe it before it is destroyed).
    template <class C>
    void Subscribe(C* obj, Method<C> method) {
        Add(MethodKey(obj, method),
            [obj, method](const void* sender, const TArgs& args) { (obj->*method)(sender, args); });
    }

    // Harmless when the key is not subscribed.
    void Unsubscribe(const void* key) { Remove(PlainKey(key)); }

    template <class C>
    void Unsubscribe(C* obj, Method<C> method) { Remove(MethodKey(obj, method)); }

    void Raise(const void* sender, const TArgs& args) {
        if (m_subscriptions.empty()) {
            return;
        }
        const auto snapshot = m_subscriptions;
        for (const auto& subscription : snapshot) {
            if (subscription->active) {
                // Held by a copy: the handler may replace itself while it runs.
                const auto handler = subscription->handler;
                (*handler)(sender, args);
            }
        }
    }

    bool HasListeners() const { return !m_subscriptions.empty(); }

    void Clear() {
        for (const auto& subscription : m_subscriptions) {
            subscription->active = false;
        }
        m_subscriptions.clear();
    }

private:
    struct Key {
        const void* object = nullptr;
        std::type_index type = typeid(void);
        std::string method;  // the bytes of the member function pointer; empty for a plain key

        bool operator==(const Key&) const = default;
    };

    struct Subscription {
        Key key;
        std::shared_ptr<const Handler> handler;
        bool active = true;
    };

    static Key PlainKey(const void* key) { return Key{key, typeid(void), {}}; }

    template <class C>
    static Key MethodKey(C* obj, Method<C> method) {
        std::string bytes(sizeof method, '\0');
        std::memcpy(bytes.data(), &method, sizeof method);
        return Key{obj, typeid(C), std::move(bytes)};
    }

    auto Find(const Key& key) {
        return std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                            [&key](const auto& subscription) { return subscription->key == key; });
    }

    void Add(Key key, Handler handler) {
        auto shared = std::make_shared<const Handler>(std::move(handler));
        const auto existing = Find(key);
        if (existing != m_subscriptions.end()) {
            (*existing)->handler = std::move(shared);
            return;
        }
        m_subscriptions.push_back(
            std::make_shared<Subscription>(Subscription{std::move(key), std::move(shared)}));
    }

    void Remove(const Key& key) {
        const auto existing = Find(key);
        if (existing != m_subscriptions.end()) {
            (*existing)->active = false;
            m_subscriptions.erase(existing);
        }
    }

    std::vector<std::shared_ptr<Subscription>> m_subscriptions;
};

}  // namespace engine
