#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_life(std::make_shared<const int>(0)), m_instanceId(g_nextInstanceId++) {}

}  // namespace engine
