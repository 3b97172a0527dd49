/*
 * Checks how an area fills its point list: from its children, from a list already set, or not at
 * all when it has none and a point is generated.
 */
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "engine/core/World.h"

namespace enemytest {
namespace {

TEST(NavigationAreaTest, CollectsItsPointChildrenInOrderAndSharesOneColour) {
    engine::World world;
    NavigationArea& area = CreateArea("Area", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ASSERT_EQ(area.navPoints->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*area.navPoints)[i].get(), area.transform().GetChild(i)->gameObject().GetComponent<NavigationPoint>());
        // Comparing with the first point shows that one colour is shared, whatever its value.
        EXPECT_EQ((*area.navPoints)[i]->gizmoColor, area.navPoints->front()->gizmoColor);
    }
    EXPECT_EQ(area.navPoints->front()->gizmoColor.a, 0.5f);
}

TEST(NavigationAreaTest, KeepsAListSetByTheScene) {
    engine::World world;
    engine::GameObject* node = engine::GameObject::Create("Area");
    auto* listed = engine::GameObject::Create("listed", &node->transform())->AddComponent<NavigationPoint>();
    engine::GameObject::Create("other", &node->transform())->AddComponent<NavigationPoint>();
    // Inactive while the component is added and its list filled, so the area finds the list in
    // place when it wakes; "other" must then stay out.
    node->SetActive(false);
    auto* area = node->AddComponent<NavigationArea>();
    area->navPoints->push_back(listed);
    node->SetActive(true);
    ASSERT_EQ(area->navPoints->size(), 1u);
    EXPECT_EQ((*area->navPoints)[0].get(), listed);
}

TEST(NavigationAreaTest, GeneratesOneReleasePointOutsideItsList) {
    engine::World world;
    NavigationArea& area = CreateArea("Porch", {});
    NavigationPoint& point = area.GeneratedPoint();
    // A repeated call must return the same point, leaving one child and an empty list.
    EXPECT_EQ(&area.GeneratedPoint(), &point);
    EXPECT_EQ(point.gameObject().name(), "pos (generated)");
    EXPECT_EQ(area.transform().childCount(), 1);
    EXPECT_TRUE(area.navPoints->empty());
}

}  // namespace
}  // namespace enemytest
