#include "player/LocoPoint.h"

#include "engine/core/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void LocoPoint::Awake() {
    mr = GetComponent<engine::Renderer>();
    GazedAt(false);
}

void LocoPoint::GazedAt(bool gazedAt) {
    if (!mr) return;
    // The renderer's own copy: other points sharing the material keep their colour.
    if (const auto material = mr->material()) material->SetColor(gazedAt ? engine::Color::red : engine::Color::white);
}

void LocoPoint::Click() { engine::Destroy(&gameObject()); }
