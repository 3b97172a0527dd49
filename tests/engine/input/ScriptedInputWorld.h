#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine::test {

// A world whose input comes from a script.
struct ScriptedInputWorld {
    World world;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    ScriptedInputWorld() { Input::SetSource(script); }
};

}  // namespace engine::test
