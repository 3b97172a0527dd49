#pragma once

#include <optional>

// The hand that holds the throwing arm.
enum class PlayerHandedness { Right = 0, Left = 1 };

// The hand chosen in the phone headset's settings; none when the setting could not be read.
std::optional<PlayerHandedness> PlatformHandedness();
