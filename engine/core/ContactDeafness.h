#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Collider;
class Component;
struct Collision;

// The contact callbacks, as bits.
enum class ContactCallback : std::uint8_t {
    CollisionEnter = 1,
    CollisionStay = 2,
    CollisionExit = 4,
    TriggerEnter = 8,
    TriggerStay = 16,
    TriggerExit = 32,
};

constexpr std::uint8_t kAllContactCallbacks = 63;

namespace detail {

using CollisionCall = void (Component::*)(const Collision&);
using TriggerCall = void (Component::*)(Collider&);

constexpr std::uint8_t DeafIf(bool inherited, ContactCallback callback) {
    return inherited ? static_cast<std::uint8_t>(callback) : 0;
}

// The contact callbacks (ContactCallback bits) that class T leaves to Component's do-nothing
// version, told by its type when it is added: a callback that T or a class between it and Component
// overrides names that class as its owner. An override hidden from here (not public) counts as heard.
template <class T>
constexpr std::uint8_t ContactDeafnessOf() {
    using enum ContactCallback;
    return DeafIf(requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCall>; }, CollisionEnter) |
           DeafIf(requires { requires std::is_same_v<decltype(&T::OnCollisionStay), CollisionCall>; }, CollisionStay) |
           DeafIf(requires { requires std::is_same_v<decltype(&T::OnCollisionExit), CollisionCall>; }, CollisionExit) |
           DeafIf(requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall>; }, TriggerEnter) |
           DeafIf(requires { requires std::is_same_v<decltype(&T::OnTriggerStay), TriggerCall>; }, TriggerStay) |
           DeafIf(requires { requires std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>; }, TriggerExit);
}

}  // namespace detail
}  // namespace engine
