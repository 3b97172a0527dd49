#include <gtest/gtest.h>

#include "engine/core/Objects.h"

namespace engine {
namespace {

struct Shape : Component {};
struct Round final : Shape {};
struct Square : Shape {};
// An interface that is no component, behind another base, so that finding it moves the pointer.
struct Heard {
    virtual ~Heard() = default;
    virtual int volume() const = 0;
};
struct Bell : Component, Heard {
    int volume() const override { return 7; }
};
// Classes met by no search before the test below.
struct Kite : Component {};
struct Box final : Kite {};
struct Diamond final : Kite {};

// Lookups are asked twice: the second answer comes from what the first one learnt.
TEST(ComponentLookup, FindsExactTypesBaseClassesAndInterfacesAndSkipsTheDestroyed) {
    World world;
    GameObject* object = GameObject::Create("thing");
    auto* bell = object->AddComponent<Bell>();
    auto* round = object->AddComponent<Round>();
    auto* square = object->AddComponent<Square>();
    GameObject* other = GameObject::Create("other");
    auto* otherSquare = other->AddComponent<Square>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(object->GetComponent<Shape>(), round);
        EXPECT_EQ(object->GetComponents<Shape>(), (std::vector<Shape*>{round, square}));
        EXPECT_EQ(object->GetComponent<Round>(), round);
        EXPECT_EQ(object->GetComponent<Square>(), square);
        EXPECT_EQ(other->GetComponent<Shape>(), otherSquare);
        EXPECT_EQ(other->GetComponent<Round>(), nullptr);
        EXPECT_EQ(other->GetComponent<Bell>(), nullptr);
        Heard* heard = object->GetComponent<Heard>();
        ASSERT_EQ(heard, static_cast<Heard*>(bell));
        EXPECT_EQ(heard->volume(), 7);
        EXPECT_EQ(other->GetComponent<Heard>(), nullptr);
        EXPECT_EQ(object->GetComponent<Transform>(), &object->transform());
    }
    Destroy(round);
    world.Step(0.02f);
    EXPECT_EQ(object->GetComponent<Shape>(), square);
    EXPECT_EQ(object->GetComponent<Round>(), nullptr);
}

// The search looks at components by class; its answer must still come in creation order: by
// object, and on one object by attaching, whatever the classes and whenever they were added.
TEST(ComponentLookup, FindObjectsOfTypeAnswersInCreationOrderAndSkipsInactiveAndDestroyed) {
    World world;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* hidden = GameObject::Create("hidden");
    auto* secondSquare = second->AddComponent<Square>();
    auto* firstSquare = first->AddComponent<Square>();
    auto* hiddenRound = hidden->AddComponent<Round>();
    auto* secondRound = second->AddComponent<Round>();
    hidden->SetActive(false);
    auto* firstBell = first->AddComponent<Bell>();
    // Added late to the oldest object: it still comes with that object.
    auto* firstRound = first->AddComponent<Round>();
    EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{firstSquare, firstRound, secondSquare, secondRound}));
    EXPECT_EQ(FindObjectsOfType<Heard>(), (std::vector<Heard*>{firstBell}));

    Destroy(firstSquare);
    hidden->SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{firstRound, secondSquare, secondRound, hiddenRound}));
    Destroy(second);
    world.Step(0.02f);
    EXPECT_EQ(FindObjectsOfType<Round>(), (std::vector<Round*>{firstRound, hiddenRound}));
}

// A search learns which classes are a T from a live component of each: a class that had none when
// first looked at, or first seen in a later world, must still be found once it has.
TEST(ComponentLookup, FindObjectsOfTypeFindsClassesThatHadNoLiveComponentWhenFirstSearched) {
    {
        World world;
        auto* box = GameObject::Create("box")->AddComponent<Box>();
        Destroy(box);
        world.Step(0.02f);
        EXPECT_TRUE(FindObjectsOfType<Kite>().empty());
        auto* later = GameObject::Create("later box")->AddComponent<Box>();
        EXPECT_EQ(FindObjectsOfType<Kite>(), (std::vector<Kite*>{later}));
    }
    World next;
    auto* box = GameObject::Create("box")->AddComponent<Box>();
    auto* diamond = GameObject::Create("diamond")->AddComponent<Diamond>();
    EXPECT_EQ(FindObjectsOfType<Kite>(), (std::vector<Kite*>{box, diamond}));
}

}  // namespace
}  // namespace engine
