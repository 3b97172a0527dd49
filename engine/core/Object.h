#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// Base of everything that lives in a scene (game objects and components). Each object carries a
// life token: Ref<T> watches it, so a reference reads as null once the object is freed.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return m_life; }
    // Makes sure that the next `count` objects made take their life tokens from kept blocks,
    // not from the heap (see SpareBlocks).
    static void KeepLifeTokensSpare(std::size_t count);
    int GetInstanceID() const { return m_instanceId; }
    // True between Destroy() and the end of the frame that frees the object.
    bool IsDestroyPending() const { return m_destroyPending; }
    // True when Destroy() was called before the world's destroy count (World::destroyRequests)
    // read `mark`: callbacks delivered in one batch take the mark at its start, so that an
    // object destroyed inside the batch still hears the rest of it.
    bool WasDestroyPendingAt(std::uint64_t mark) const { return m_destroyPending && m_destroyRequest <= mark; }

protected:
    Object();

private:
    friend class World;
    std::shared_ptr<const int> m_life;
    int m_instanceId;
    bool m_destroyPending = false;
    std::uint64_t m_destroyRequest = 0;  // the world's destroy count that Destroy() made
};

}  // namespace engine
