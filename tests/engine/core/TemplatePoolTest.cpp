/*
 * Follows instances of one pooled template from Instantiate through Destroy and back, and checks
 * that storage kept by the world carries nothing of its earlier life into the next instance.
 * PooledShot registers the template under a fixed name, so a later registration changes what the
 * same Template builds. A destroyed instance reaches the pool in the Step after Destroy, so counts
 * are read after stepping. The recorders write to one shared journal, which a test clears just
 * before the part it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using testing::Recorder;
using testing::SharedJournal;
using Journal = std::vector<std::string>;

// Holds one field the build sets, one it leaves at its initialiser and one Awake sets, so a
// leftover value tells which part of making an instance was skipped.
class Shot : public Component {
public:
    int damage = 0;
    int hits = 0;
    bool awoken = false;
    void Awake() override { awoken = true; }
};

class Marker : public Component {};

// A pooled template of two components, its fields set by the build, the recorder journalling.
const Template& PooledShot(std::size_t poolSize = 4) {
    // Registering the name again acts on the Template callers already hold: the second test swaps
    // the build this way and goes on using its old reference.
    return Resources::Register(
        "Tests/PooledShot",
        [](GameObject& root) {
            root.SetLayer(3);
            root.AddComponent<Shot>()->damage = 500;
            auto* recorder = root.AddComponent<Recorder>();
            recorder->journal = &SharedJournal();
            recorder->label = "shot";
        },
        poolSize);
}

// Spends an instance the way play does: fields changed, renamed, retagged, a child added.
Shot* SpendOne(World& world, const Template& prefab) {
    Shot* shot = Instantiate<Shot>(prefab, Vector3(1.0f, 2.0f, 3.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The step gives the instance a frame of life before it is changed, so it is a started object
    // that goes back to the pool.
    world.Step(0.02f);
    shot->hits = 7;
    shot->damage = 1;
    shot->gameObject().SetName("spent");
    shot->gameObject().SetTag("Player");
    shot->gameObject().SetLayer(9);
    shot->transform().SetLocalScale(Vector3(2.0f));
    GameObject::Create("trail", &shot->transform());
    return shot;
}

TEST(TemplatePool, AnInstanceBuiltIntoAKeptOneIsAsFreshAsANewOne) {
    World world;
    const Template& prefab = PooledShot();
    Shot* first = SpendOne(world, prefab);
    const Ref<GameObject> oldObject = &first->gameObject();
    const Ref<Shot> oldShot = first;
    const int oldId = first->GetInstanceID();
    SharedJournal().clear();
    Destroy(&first->gameObject());
    world.Step(0.02f);
    // An assertion that stops the test, because end() - 2 below would be undefined on a shorter
    // journal.
    ASSERT_GE(SharedJournal().size(), 2u);
    // Only the tail is compared, as the step may journal update callbacks before the destruction.
    EXPECT_EQ(Journal(SharedJournal().end() - 2, SharedJournal().end()), (Journal{"shot.OnDisable", "shot.OnDestroy"}));
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldShot);
    EXPECT_EQ(world.pooledInstances(prefab), 1u);

    SharedJournal().clear();
    Shot* second = Instantiate<Shot>(prefab);
    EXPECT_EQ(world.pooledInstances(prefab), 0u);
    EXPECT_FALSE(oldShot);  // the old reference does not come back with the storage
    // The id is new although the storage is old, so an id kept from the first life cannot match
    // the second.
    EXPECT_GT(second->GetInstanceID(), oldId);
    EXPECT_TRUE(second->awoken);
    // The build ran again: 500 replaces the 1 left by SpendOne, and hits is back at its initial 0
    // instead of 7.
    EXPECT_EQ(second->damage, 500);
    EXPECT_EQ(second->hits, 0);
    const GameObject& object = second->gameObject();
    EXPECT_EQ(object.name(), "PooledShot(Clone)");
    EXPECT_EQ(object.tag(), "Untagged");
    // Layer 3 comes from the build, in place of the 9 set by SpendOne.
    EXPECT_EQ(object.layer(), 3);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(object.transform().childCount(), 0);
    EXPECT_EQ(object.transform().position(), Vector3(0.0f));
    EXPECT_EQ(object.transform().localScale(), Vector3(1.0f));
    // The transform counts as a component, beside Shot and Recorder.
    EXPECT_EQ(object.components().size(), 3u);
    world.Step(0.02f);
    // Awake and OnEnable were journalled inside Instantiate, the other four by this one step.
    EXPECT_EQ(SharedJournal(), (Journal{"shot.Awake", "shot.OnEnable", "shot.Start", "shot.FixedUpdate", "shot.Update", "shot.LateUpdate"}));
}

TEST(TemplatePool, TheNextBuildDecidesTheComponentsAndThePoolKeepsItsSize) {
    World world;
    const Template& prefab = PooledShot(1);
    // Two instances for a pool of one: when both are destroyed, one is kept and the other is let
    // go.
    std::vector<GameObject*> made{Instantiate(prefab), Instantiate(prefab)};
    for (GameObject* object : made) Destroy(object);
    // A step of no time is enough to carry out pending destruction.
    world.Step(0.0f);
    EXPECT_EQ(world.pooledInstances(prefab), 1u);

    // The template now builds other classes: the kept storage of the old ones is not used for them.
    Resources::Register(
        "Tests/PooledShot", [](GameObject& root) { root.AddComponent<Marker>(); }, 1);
    GameObject* rebuilt = Instantiate(prefab);
    EXPECT_EQ(rebuilt->components().size(), 2u);
    EXPECT_NE(rebuilt->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(rebuilt->GetComponent<Shot>(), nullptr);
    Destroy(rebuilt);
    world.Step(0.0f);
    EXPECT_NE(Instantiate(prefab)->GetComponent<Marker>(), nullptr);
}

TEST(TemplatePool, AnUnpooledTemplateKeepsNothing) {
    World world;
    const Template& prefab = PooledShot(0);
    Destroy(Instantiate(prefab));
    // Filling is bound by the template's size too, so asking for three leaves a pool of size 0
    // empty.
    FillPool(prefab, 3);
    world.Step(0.0f);
    EXPECT_EQ(world.pooledInstances(prefab), 0u);
}

TEST(TemplatePool, AFilledPoolRunsNothingOfItsInstancesAndHandsThemOutAndTakesThemBack) {
    World world;
    const Template& prefab = PooledShot(4);
    const Ref<GameObject> marked = GameObject::Create("marked earlier");
    Destroy(marked.get());
    SharedJournal().clear();
    FillPool(prefab, 6);
    EXPECT_EQ(world.pooledInstances(prefab), 4u) << "no more than its size";
    EXPECT_TRUE(marked) << "what was marked this frame goes at its end, not with the filling";
    FillPool(prefab, 2);
    EXPECT_EQ(world.pooledInstances(prefab), 4u);
    // Pooled instances are hidden from searches until they are handed out.
    EXPECT_TRUE(FindObjectsOfType<Shot>().empty());
    world.Step(0.02f);
    EXPECT_FALSE(marked);
    // Counted once the marked object is gone, so that the rise of four below comes from the
    // handed-out instances alone; while pooled they are not in this list.
    const std::size_t objects = world.objects().size();
    EXPECT_TRUE(SharedJournal().empty()) << "a filled instance never wakes";

    std::vector<Shot*> out;
    for (int i = 0; i < 4; ++i) out.push_back(Instantiate<Shot>(prefab));
    EXPECT_EQ(world.pooledInstances(prefab), 0u);
    EXPECT_EQ(world.objects().size(), objects + 4);
    for (const Shot* shot : out) {
        EXPECT_TRUE(shot->awoken);
        EXPECT_EQ(shot->damage, 500);
        EXPECT_TRUE(shot->gameObject().activeInHierarchy());
        EXPECT_EQ(shot->gameObject().name(), "PooledShot(Clone)");
    }
    EXPECT_EQ(FindObjectsOfType<Shot>().size(), 4u);
    SharedJournal().clear();
    world.Step(0.02f);
    EXPECT_EQ(std::count(SharedJournal().begin(), SharedJournal().end(), "shot.Start"), 4);
    for (Shot* shot : out) Destroy(&shot->gameObject());
    world.Step(0.02f);
    EXPECT_EQ(world.pooledInstances(prefab), 4u);
    EXPECT_TRUE(FindObjectsOfType<Shot>().empty());
}

}  // namespace
}  // namespace engine
