#pragma once

// The hand that holds the throwing arm.
enum class PlayerHandedness { Right = 0, Left = 1 };
