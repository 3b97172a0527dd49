#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector.h"
#include "engine/time/Clock.h"
#include "engine/time/InvokeQueue.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

// One running game: its objects, clock, routines, delayed calls, random generator, systems and
// scenes. One world runs at a time (the latest created is the current one); everything in it
// runs on the thread that created it. Frames are stepped with Step(realDelta): tests pass exact
// frame times, the program passes the steady clock's.
class World {
public:
    explicit World(std::uint32_t randomSeed = 0);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Inline: frame code asks for the world many times a frame.
    static World& Current() {
        assert(s_current && "no world is running");
        return *s_current;
    }
    static World* TryCurrent() { return s_current; }

    // One frame: scene loads due, fixed steps, Update, delayed calls, routines, LateUpdate,
    // systems, then end-of-frame destruction and scene loading.
    void Step(float realDeltaSeconds);

    Clock& clock() { return m_clock; }
    RandomGenerator& random() { return m_random; }
    RoutineScheduler& routines() { return m_routines; }
    InvokeQueue& invokes() { return m_invokes; }
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return m_mainThread; }

    // A system is found by its class's slot: frame code asks for systems many times a frame, so
    // the lookup is inlined and the first call's creation is kept out of line.
    template <class T>
    T& GetSystem() {
        const std::size_t slot = SystemSlot<T>();
        if (slot < m_systemBySlot.size() && m_systemBySlot[slot]) return static_cast<T&>(*m_systemBySlot[slot]);
        return CreateSystem<T>(slot);
    }
    template <class T>
    T* FindSystem() {
        const std::size_t slot = SystemSlot<T>();
        return slot < m_systemBySlot.size() ? static_cast<T*>(m_systemBySlot[slot]) : nullptr;
    }

    // The live components (attached and not yet destroyed) of each component class, by the class's
    // detail::ComponentTypeIndex; each list is in no set order. For searches by type.
    const std::vector<std::vector<Component*>>& componentsByClass() const { return m_byClass; }
    // Objects, in creation order.
    GameObject* CreateGameObject(std::string name, Transform* parent);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    GameObject* Instantiate(const Template& prefab, Transform* parent,
                            const std::optional<std::pair<Vector3, Quaternion>>& pose);
    void Destroy(Object* object, float delay);
    // How many destroyed instances of the template are kept for its next ones (see
    // Template::poolSize).
    std::size_t pooledInstances(const Template& prefab) const;
    // Builds instances of a pooled template straight into its pool until it keeps `count` of them
    // (at most its pool size), so that the next `count` instances cost no heap allocation: for a
    // level's load, with what it can have out at once. They are built inactive and freed at once:
    // none of their callbacks runs and nothing of them reaches the world's systems.
    void FillPool(const Template& prefab, std::size_t count);
    // How many destructions have been requested so far (see Object::WasDestroyPendingAt).
    std::uint64_t destroyRequests() const { return m_destroyRequests; }
    void DontDestroyOnLoad(GameObject& object);

    // Scenes by number: a registered builder creates the scene's objects. A builder (or a
    // template's build) that throws ends its build where it stands: what it built so far wakes as
    // after any build, the world carries on, and the exception reaches the caller (of
    // LoadSceneNow, Instantiate or Step).
    void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    // Replaces the current scene at the end of this frame (objects kept by DontDestroyOnLoad
    // stay). Unknown numbers log an error.
    void RequestSceneLoad(int buildIndex);
    // Builds a scene now (for the first scene of a program or test).
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return m_activeScene; }
    std::string activeSceneName() const;
    bool IsSceneLoadPending() const { return m_pendingScene.has_value(); }

    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height) {
        m_screenWidth = width;
        m_screenHeight = height;
    }

    void SetApplicationPaused(bool paused);
    // Runs OnApplicationQuit on every live component (the program calls it once before exit).
    void NotifyApplicationQuit();

    // Engine internals used by GameObject and Component.
    void OnComponentAttached(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    bool IsBuilding() const { return m_buildDepth > 0; }
    void BeginBuild();
    void EndBuild();

private:
    // Numbers the system classes in the order they are first asked for, process-wide.
    static std::size_t NextSystemSlot();
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }

    template <class T>
    [[gnu::noinline]] T& CreateSystem(std::size_t slot) {
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        if (slot >= m_systemBySlot.size()) m_systemBySlot.resize(slot + 1, nullptr);
        m_systemBySlot[slot] = system.get();
        AddToHooks<T>(ref);
        m_systems.push_back(std::move(system));
        return ref;
    }
    // The frame hooks a system class keeps WorldSystem's do-nothing version of are never called:
    // each hook walks only the systems whose class overrides it (an override hidden from here
    // counts as one), in order of creation.
    template <class T>
    void AddToHooks(WorldSystem& system) {
        using Hook = void (WorldSystem::*)();
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrameStart), Hook>; }) {
            m_frameStartHooks.push_back(&system);
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), Hook>; }) {
            m_fixedStepHooks.push_back(&system);
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterUpdate), Hook>; }) {
            m_afterUpdateHooks.push_back(&system);
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterLateUpdate), Hook>; }) {
            m_afterLateUpdateHooks.push_back(&system);
        }
    }
    // Calls Hook on each system of `systems`, those made meanwhile included.
    template <void (WorldSystem::*Hook)()>
    static void RunHook(const std::vector<WorldSystem*>& systems);

    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };

    void Wake(Component& component);
    // Runs `builder` between BeginBuild and EndBuild, whether it returns or throws.
    template <class Builder>
    void Build(const Builder& builder);
    void RunStarts();
    void SortPendingStarts();
    // Parks a component that cannot start yet, and takes one back into the pending list (in its
    // place among those of the pass being run) once it can.
    void ParkStart(Component& component);
    void RejoinStart(Component& component);
    void UnparkStart(Component& component);
    // Runs between the phases of every frame and step, mostly with nothing to merge.
    void MergeNewBehaviours() {
        if (!m_newBehaviours.empty()) MergeAddedBehaviours();
    }
    void MergeAddedBehaviours();
    template <class Call>
    void RunLoop(std::vector<Component*>& loop, std::uint8_t loopBit, bool Component::*idle, Call call);
    // Puts a component that left frame loops while disabled or inactive back in its place in
    // each, the loop being run among them.
    void Rejoin(Component& component);
    static bool RunsBefore(const Component* a, const Component* b);
    void Rejoin(std::vector<Component*>& loop, Component& component);
    void FixedSteps();
    void EndOfFrame();
    // End-of-frame freeing, a batch at a time: take what is due, kill its components, drop the
    // dead from the loops, unlink the dying hierarchies, free them.
    void FreePending();
    // Moves what Destroy marked into `dying` (game objects with everything below them).
    void TakeDestroyBatch(std::vector<GameObject*>& dying);
    void KillComponentsOf(const std::vector<GameObject*>& dying);
    void ForgetDeadBehaviours();
    void UnlinkHierarchies(const std::vector<GameObject*>& dying);
    void FreeDead(const std::vector<GameObject*>& dying);
    // Keeps a freed instance of a pooled template in its pool while there is room, else frees it.
    void RetireOrFree(std::unique_ptr<GameObject> object);
    // The root of a pooled template's instance: a kept one when there is, else a new one.
    GameObject* CreatePooledRoot(const Template& prefab);
    void MarkForDestroy(Object& object);
    void Kill(Component& component);
    void UnloadScene();
    void BuildScene(int buildIndex);
    void KeepRoomForPlay();
    void DestroyAllObjects();
    std::vector<Component*> LiveBehaviours() const;

    Clock m_clock;
    RandomGenerator m_random;
    RoutineScheduler m_routines;
    InvokeQueue m_invokes;
    std::shared_ptr<MainThreadQueue> m_mainThread = std::make_shared<MainThreadQueue>();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::vector<Component*>> m_byClass;
    std::vector<GameObject*> m_thinned;  // objects that lost a component in the destroy batch being freed
    // Each loop holds the behaviours that take its callback, sorted by (order, creation); dead
    // ones and those with the default callback leave at the end of the pass.
    std::vector<Component*> m_fixedUpdaters;
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_lateUpdaters;
    // The loop RunLoop is walking, its place and its end, which a rejoining component moves.
    struct RunningLoop {
        std::vector<Component*>* loop = nullptr;
        std::size_t index = 0;
        std::size_t end = 0;
    };
    RunningLoop m_running;
    std::vector<Component*> m_newBehaviours;  // merged into m_behaviours between phases
    std::vector<Component*> m_addedSpare;     // for MergeNewBehaviours' list (see SpareList)
    std::vector<Component*> m_pendingStart;
    // Something may have become able to start since the last start pass began: a component woke,
    // or one was enabled or activated. Those left waiting wait on exactly that.
    bool m_startsDue = false;
    std::vector<Component*> m_startScratch;  // SortPendingStarts' merge, kept for its storage
    std::vector<Component*> m_parkedStarts;  // in no order (see Component::m_parkedAt)
    // The start pass being run: its place, and the end of the sorted part of the pending list
    // (components woken during the pass come after it, in the order they woke).
    struct StartPass {
        bool running = false;
        std::size_t index = 0;
        std::size_t sortedEnd = 0;
    };
    StartPass m_startPass;
    std::vector<std::vector<Component*>> m_buildFrames;  // [0, m_buildDepth) in use
    std::size_t m_buildDepth = 0;
    std::vector<Component*> m_wakeSpare;  // for EndBuild's list (see SpareList)
    // Destroyed instances of pooled templates, kept to build the next ones into.
    std::unordered_map<const Template*, std::vector<std::unique_ptr<GameObject>>> m_pools;
    std::vector<Object*> m_toDestroy;
    // Spares for FreePending's lists (see SpareList).
    std::vector<Object*> m_batchSpare;
    std::vector<GameObject*> m_dyingSpare;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_destroyRequests = 0;

    std::map<int, SceneEntry> m_scenes;
    int m_activeScene = -1;
    std::optional<int> m_pendingScene;

    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    std::vector<WorldSystem*> m_systemBySlot;  // by SystemSlot, null where none was made
    std::vector<WorldSystem*> m_frameStartHooks;  // see AddToHooks
    std::vector<WorldSystem*> m_fixedStepHooks;
    std::vector<WorldSystem*> m_afterUpdateHooks;
    std::vector<WorldSystem*> m_afterLateUpdateHooks;
    static constinit inline World* s_current = nullptr;
    World* m_previous = nullptr;
    int m_screenWidth = 1920;
    int m_screenHeight = 1080;
};

}  // namespace engine
