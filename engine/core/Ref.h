#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

// A weak reference to a scene object or component. It reads as null once the object is freed
// (at the end of the frame of its Destroy), so code may keep it across frames; raw pointers to
// scene objects live only inside one call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_life = object->LifeToken();
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const {
        T* object = get();
        assert(object && "dereferenced a null or destroyed Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace engine
