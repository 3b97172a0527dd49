#include "ui/HUDPopup.h"

#include "engine/core/Objects.h"

void HUDPopup::ForceClose() { engine::Destroy(&gameObject()); }
