#include "engine/core/Object.h"

#include "engine/platform/SpareBlocks.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

// Every scene object carries a life token, and each shot makes several objects: the tokens'
// blocks are kept for reuse instead of going back to the heap.
Object::Object()
    : m_life(std::allocate_shared<const int>(SpareBlockAllocator<const int>{}, 0)), m_instanceId(g_nextInstanceId++) {}

}  // namespace engine
