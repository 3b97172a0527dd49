#include "actors/BadSantaMenu.h"

#include "engine/core/Objects.h"

void BadSantaMenu::Teleport() { engine::Destroy(&gameObject()); }
