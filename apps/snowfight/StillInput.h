#pragma once

#include <cstdint>

#include "engine/input/InputSource.h"

// The devices as a player who put the headset down leaves them: an idle run's input.
class StillInput final : public engine::InputSource {
public:
    void ReadFrame(std::uint64_t, engine::DeviceState&) override {}
};
