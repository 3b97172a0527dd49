#pragma once

#include <cstdint>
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

// Whether class T overrides Component::OnPostRender, likewise.
template <class T>
constexpr bool OverridesPostRender() {
    return !requires { requires std::is_same_v<decltype(&T::OnPostRender), void (Component::*)()>; };
}

// The frame loops that class T takes no part in, as FrameLoop bits: those whose callback
// (FixedUpdate, Update, LateUpdate) it keeps from Component, which does nothing. An override
// hidden from here counts as one.
enum FrameLoop : std::uint8_t { kFixedUpdateLoop = 1, kUpdateLoop = 2, kLateUpdateLoop = 4 };
template <class T>
constexpr std::uint8_t FrameLoopsSkippedBy() {
    std::uint8_t skipped = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }) {
        skipped |= kFixedUpdateLoop;
    }
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) {
        skipped |= kUpdateLoop;
    }
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) {
        skipped |= kLateUpdateLoop;
    }
    return skipped;
}

}  // namespace detail
}  // namespace engine
