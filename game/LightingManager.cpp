/*
 * Writes the fog fields to global shader values; later changes to them need another UpdateLighting
 * call.
 */
#include "game/LightingManager.h"

#include "engine/render/Shader.h"

void LightingManager::UpdateLighting() {
    engine::Shader::SetGlobalFloat("_FogStart", fogStart);
    engine::Shader::SetGlobalTexture("_FogCube", fogCube);
    engine::Shader::SetGlobalFloat("_FogEnd", fogEnable ? fogEnd : kFogOutOfSight);
}
