#include "player/PlayerController.h"

engine::Routine PlayerController::NoFade() { co_return; }

engine::Routine PlayerController::FadeInRoutine(float) { return NoFade(); }

engine::Routine PlayerController::FadeOutRoutine(float) { return NoFade(); }
