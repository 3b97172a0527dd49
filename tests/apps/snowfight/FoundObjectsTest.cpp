#include <gtest/gtest.h>

#include <vector>

#include "apps/snowfight/FoundObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"

namespace {

struct Lamp : engine::Component {};

using Lamps = std::vector<Lamp*>;

// The copy is kept from one call to the next: after each kind of change to the scene it must
// answer as a fresh search does, and keep answering so while nothing changes.
TEST(FoundObjects, AnswersAsTheSearchAfterEveryChangeToTheScene) {
    FoundObjects<Lamp> found;
    {
        engine::World world;
        auto* first = engine::GameObject::Create("first")->AddComponent<Lamp>();
        EXPECT_EQ(found.Get(), Lamps{first});
        engine::GameObject* second = engine::GameObject::Create("second");
        EXPECT_EQ(found.Get(), Lamps{first});
        auto* late = second->AddComponent<Lamp>();
        EXPECT_EQ(found.Get(), (Lamps{first, late}));
        second->SetActive(false);
        EXPECT_EQ(found.Get(), Lamps{first});
        second->SetActive(true);
        EXPECT_EQ(found.Get(), (Lamps{first, late}));
        engine::Destroy(first);
        world.Step(0.02f);
        EXPECT_EQ(found.Get(), Lamps{late});
        EXPECT_EQ(found.Get(), engine::FindObjectsOfType<Lamp>());
    }
    engine::World next;
    EXPECT_TRUE(found.Get().empty());
    auto* lamp = engine::GameObject::Create("lamp")->AddComponent<Lamp>();
    EXPECT_EQ(found.Get(), Lamps{lamp});
}

}  // namespace
