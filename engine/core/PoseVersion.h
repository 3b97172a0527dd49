#pragma once

#include <cstdint>

namespace engine {

// A count of the changes, on this thread, to where objects are and what they collide as: any
// transform's pose, scale or parent, any object's layer. Physics queries send the scene to the
// physics world again only once it moved. Main thread (each thread counts its own).
class PoseVersion {
public:
    // Inline: every transform write bumps it.
    static std::uint64_t Current() { return t_version; }
    // Returns the new count.
    static std::uint64_t Bump() { return ++t_version; }

private:
    static constinit inline thread_local std::uint64_t t_version = 0;
};

}  // namespace engine
