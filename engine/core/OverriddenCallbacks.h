#pragma once

#include <type_traits>

namespace engine {

class Component;

namespace detail {

// Whether class T overrides Component::OnAnimatorIK, told by its type when it is added (as
// ContactDeafnessOf tells the contact callbacks): an override hidden from here counts as one.
template <class T>
constexpr bool OverridesAnimatorIK() {
    return !requires { requires std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>; };
}

}  // namespace detail
}  // namespace engine
