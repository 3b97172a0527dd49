#pragma once

#include <cstdint>
#include <typeinfo>

namespace engine {

class World;

// What a world has learnt, as its behaviours ran, of the component classes that do not override
// contact callbacks (ContactCallback bits). Kept per world and forgotten with it, so that two runs
// of the same world learn, and so skip, the same things at the same moments. Main thread.
class ContactDeafness {
public:
    static std::uint8_t& Of(const World& world, const std::type_info& type);
    static void Forget(const World& world);
};

}  // namespace engine
