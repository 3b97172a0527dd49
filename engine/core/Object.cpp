#include "engine/core/Object.h"

#include <vector>

#include "engine/platform/SpareBlocks.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;

std::shared_ptr<const int> MakeLifeToken() { return std::allocate_shared<const int>(SpareBlockAllocator<const int>{}, 0); }
}  // namespace

// Every scene object carries a life token, and each shot makes several objects: the tokens'
// blocks are kept for reuse instead of going back to the heap.
Object::Object() : m_life(MakeLifeToken()), m_instanceId(g_nextInstanceId++) {}

void Object::KeepLifeTokensSpare(std::size_t count) {
    std::vector<std::shared_ptr<const int>> tokens(count);
    for (auto& token : tokens) token = MakeLifeToken();
}

}  // namespace engine
