#pragma once

#include "engine/core/Component.h"

// Marks a snowball's hit effect object; it carries no behaviour.
class SnowballHitEffect : public engine::Component {};
