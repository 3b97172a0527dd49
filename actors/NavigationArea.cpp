/*
 * Completes a spawn area's waypoint list at wake-up, tints the points with one shared random
 * colour, and makes a substitute release point on request.
 */
#include "actors/NavigationArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"

void NavigationArea::Awake() {
    const float red = engine::Random::Range(0.5f, 1.0f);
    const float green = engine::Random::Range(0.5f, 1.0f);
    const float blue = engine::Random::Range(0.5f, 1.0f);
    const engine::Color color{red, green, blue, 0.5f};
    if (navPoints->empty()) {
        // Points are added to the existing list rather than a new one, so whoever already holds
        // the shared pointer sees them.
        for (NavigationPoint* point : GetComponentsInChildren<NavigationPoint>()) navPoints->push_back(point);
    }
    for (const engine::Ref<NavigationPoint>& point : *navPoints) {
        if (point) point->gizmoColor = color;
    }
}

NavigationPoint& NavigationArea::GeneratedPoint() {
    if (m_generatedPoint) return *m_generatedPoint;
    engine::GameObject* object = engine::GameObject::Create("pos (generated)", &transform());
    // The local pose is reset so that the point coincides with its parent, the area.
    object->transform().SetLocalPosition(engine::Vector3(0.0f));
    object->transform().SetLocalRotation(engine::Quat::Identity);
    object->transform().SetLocalScale(engine::Vector3(1.0f));
    m_generatedPoint = object->AddComponent<NavigationPoint>();
    return *m_generatedPoint;
}
