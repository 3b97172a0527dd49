/*
 * Marks its object, on waking, to outlive scene loads.
 */
#include "ui/DontDestroy.h"

#include "engine/core/Objects.h"

void DontDestroy::Awake() { engine::DontDestroyOnLoad(gameObject()); }
