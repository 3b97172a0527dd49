#include <gtest/gtest.h>

#include <functional>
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

constexpr float kFrame = 0.02f;

class Probe : public Component {
public:
    int valueSeenInAwake = -1;
    int valueSeenInStart = -1;
    int value = 0;
    void Awake() override { valueSeenInAwake = value; }
    void Start() override { valueSeenInStart = value; }
};

TEST(Lifecycle, AwakeRunsInsideInstantiateAndStartAfterTheCallersFields) {
    World world;
    const Template& prefab = Resources::Register("Tests/Probe", [](GameObject& root) {
        root.AddComponent<Probe>()->value = 1;  // a template's own field, set before Awake
    });
    Probe* probe = Instantiate<Probe>(prefab);
    EXPECT_EQ(probe->valueSeenInAwake, 1);
    probe->value = 2;  // the caller's field, set after Instantiate returns
    world.Step(kFrame);
    EXPECT_EQ(probe->valueSeenInStart, 2);
    EXPECT_EQ(probe->gameObject().name(), "Probe(Clone)");
}

TEST(Lifecycle, OneFrameRunsTheCallbacksInTheEngineOrder) {
    Journal journal;
    World world;
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->journal = &journal;  // set after Awake: Awake is not journalled
    world.Step(0.02f);             // exactly one fixed step
    Destroy(object);
    world.Step(0.0f);
    EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate", "r.Update",
                                "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, ExecutionOrderWakesAndUpdatesLowerOrdersFirst) {
    World world;
    SharedJournal().clear();
    const Template& prefab = Resources::Register("Tests/Ordered", [](GameObject& root) {
        auto* late = root.AddComponent<Recorder>();
        late->journal = &SharedJournal();
        late->label = "late";
        auto* early = GameObject::Create("child", &root.transform())->AddComponent<Recorder>();
        early->journal = &SharedJournal();
        early->label = "hub";
        early->order = -100;
    });
    Instantiate(prefab);
    world.Step(0.0f);
    const Journal expected{"hub.Awake", "hub.OnEnable", "late.Awake", "late.OnEnable",
                           "hub.Start", "late.Start",   "hub.Update", "late.Update",
                           "hub.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(SharedJournal(), expected);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        float frameTime;
        std::uint64_t steps;
    };
    const Case cases[] = {
        {1.0f, 50, 0.02f, 50}, {1.0f, 10, 0.05f, 25}, {0.5f, 50, 0.02f, 25}, {0.0f, 50, 0.02f, 0},
        {1.0f, 1, 10.0f, 16},  // one long frame is capped at the maximum frame time (1/3 s)
    };
    for (const Case& c : cases) {
        World world;
        world.clock().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) world.Step(c.frameTime);
        EXPECT_EQ(world.clock().fixedStepCount, c.steps) << "scale " << c.timeScale << " dt " << c.frameTime;
    }
}

TEST(Lifecycle, DeactivationDisablesAndActivationWakesOnce) {
    Journal journal;
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->SetActive(false);
    auto* recorder = child->AddComponent<Recorder>();  // on an inactive object: no Awake yet
    recorder->journal = &journal;
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST(Lifecycle, DisabledComponentIsNotUpdatedButStillWakes) {
    World world;
    SharedJournal().clear();
    const Template& prefab = Resources::Register("Tests/Disabled", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->journal = &SharedJournal();
        r->SetEnabled(false);
    });
    Instantiate(prefab);
    world.Step(0.0f);
    EXPECT_EQ(SharedJournal(), (Journal{"r.Awake"}));
}

// A recorder on `object` writing into `journal` under `label`, run at `order`.
Recorder* AddRecorder(Journal& journal, GameObject& object, const std::string& label, int order) {
    auto* r = object.AddComponent<Recorder>();
    r->journal = &journal;
    r->label = label;
    r->order = order;
    return r;
}

// The labels of the journal's entries for one callback, in order; the journal is emptied.
Journal TakeLabels(Journal& journal, const std::string& callback) {
    Journal labels;
    for (const std::string& entry : journal) {
        if (entry.ends_with(callback)) labels.push_back(entry.substr(0, entry.size() - callback.size()));
    }
    journal.clear();
    return labels;
}

// Runs a frame's action from its Update, between the recorders ordered before and after it.
class Switcher : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) action();
        action = nullptr;
    }
    int ExecutionOrder() const override { return 5; }
};

// Components found disabled or inactive leave the frame loops; coming back they must run exactly
// when they would have: this frame if the loop has not passed them yet, in their order.
TEST(Lifecycle, DisabledAndInactiveComponentsComeBackInTheirPlaceOfTheLoop) {
    Journal journal;
    World world;
    GameObject* holder = GameObject::Create("holder");
    GameObject* other = GameObject::Create("other");
    const auto record = [&journal](GameObject* object, const char* label, int order) {
        return AddRecorder(journal, *object, label, order);
    };
    Recorder* before = record(holder, "before", 0);
    auto* switcher = holder->AddComponent<Switcher>();
    Recorder* after = record(holder, "after", 10);
    record(other, "other", 20);
    const auto updates = [&journal] { return TakeLabels(journal, ".Update"); };
    world.Step(kFrame);
    EXPECT_EQ(updates(), (Journal{"before", "after", "other"}));

    before->SetEnabled(false);
    after->SetEnabled(false);
    other->SetActive(false);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(updates(), Journal{});

    switcher->action = [&] {
        before->SetEnabled(true);  // already passed: from the next frame
        after->SetEnabled(true);
        other->SetActive(true);
    };
    world.Step(kFrame);
    EXPECT_EQ(updates(), (Journal{"after", "other"}));
    world.Step(kFrame);
    EXPECT_EQ(updates(), (Journal{"before", "after", "other"}));

    // Switched off and on again within one pass, it never leaves.
    switcher->action = [&] {
        after->SetEnabled(false);
        after->SetEnabled(true);
        before->SetEnabled(false);
    };
    world.Step(kFrame);
    EXPECT_EQ(updates(), (Journal{"before", "after", "other"}));
    before->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(updates(), (Journal{"before", "after", "other"}));
}

// Runs an action from its Start, between the recorders ordered before and after it.
class StartSwitcher : public Component {
public:
    std::function<void()> action;
    void Start() override {
        if (action) action();
    }
    int ExecutionOrder() const override { return 5; }
};

// Components that cannot start yet wait apart from the start passes; able to start again they
// must start exactly when they would have: in execution order, in this pass only if it has not
// passed their place yet.
TEST(Lifecycle, ComponentsWaitingToStartStartInTheirPlaceOnceEnabledOrActive) {
    Journal journal;
    World world;
    const auto record = [&journal](GameObject* object, const char* label, int order) {
        return AddRecorder(journal, *object, label, order);
    };
    const auto starts = [&journal] { return TakeLabels(journal, ".Start"); };
    // Two disabled on one object, one on an inactive object: none can start.
    struct Waiting {
        GameObject* holder;
        Recorder* low;
        Recorder* high;
        GameObject* other;
    };
    const auto waiting = [&record](const std::string& suffix) {
        Waiting w{GameObject::Create("holder" + suffix), nullptr, nullptr, GameObject::Create("other" + suffix)};
        w.low = record(w.holder, ("low" + suffix).c_str(), 0);
        w.high = record(w.holder, ("high" + suffix).c_str(), 10);
        record(w.other, ("other" + suffix).c_str(), 20);
        w.low->SetEnabled(false);
        w.high->SetEnabled(false);
        w.other->SetActive(false);
        return w;
    };
    const Waiting first = waiting("");
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(starts(), Journal{});

    // Enabled between passes, in the reverse order: they start in theirs.
    first.other->SetActive(true);
    first.high->SetEnabled(true);
    first.low->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(starts(), (Journal{"low", "high", "other"}));

    // Enabled by a Start of this pass: those behind it wait for the next pass, later in the frame.
    const Waiting later = waiting(" later");
    world.Step(kFrame);
    auto* switcher = later.holder->AddComponent<StartSwitcher>();
    switcher->action = [&later] {
        later.other->SetActive(true);
        later.high->SetEnabled(true);
        later.low->SetEnabled(true);
    };
    world.Step(kFrame);
    EXPECT_EQ(starts(), (Journal{"high later", "other later", "low later"}));
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponents) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    World world;
    auto* pausable = GameObject::Create("p")->AddComponent<Pausable>();
    world.Step(0.0f);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(pausable->seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
