#pragma once

#include <memory>
#include <vector>

#include "actors/NavigationPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The ordered waypoints of one spawn area; entry 0 is where the area's enemies are released.
// Enemies released here share this very list (the pointer, not a copy); nothing changes the
// list after the area wakes. Main thread only.
class NavigationArea : public engine::Component {
public:
    using PointList = std::vector<engine::Ref<NavigationPoint>>;

    // Set by the scene, or left empty: then at wake-up every NavigationPoint on an active object
    // at or below the area, in hierarchy order.
    std::shared_ptr<PointList> navPoints = std::make_shared<PointList>();

    // For an area without waypoints: its one release point, a child named "pos (generated)" at
    // the area's node, made at the first call and returned again afterwards. It never joins
    // navPoints.
    NavigationPoint& GeneratedPoint();

    void Awake() override;

private:
    engine::Ref<NavigationPoint> m_generatedPoint;
};
