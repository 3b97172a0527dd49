#include "engine/core/Objects.h"

#include <algorithm>

namespace engine::detail {

void SortByCreation(std::vector<Component*>& components) {
    // Objects are kept in creation order, which is the order of their ids; components are kept on
    // their object in the order they were attached.
    const auto place = [](const Component* component) {
        const auto& onObject = component->gameObject().components();
        return std::ranges::find_if(onObject, [component](const auto& c) { return c.get() == component; }) - onObject.begin();
    };
    std::ranges::sort(components, [&place](const Component* a, const Component* b) {
        const int objectA = a->gameObject().GetInstanceID();
        const int objectB = b->gameObject().GetInstanceID();
        return objectA != objectB ? objectA < objectB : place(a) < place(b);
    });
}

}  // namespace engine::detail
