#include "engine/core/World.h"

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <cassert>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/SpareList.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The live components of one class a list is first made with room for.
constexpr std::size_t kClassRoom = 64;

bool Runs(const Component* c) { return !c->IsDestroyPending() && c->isActiveAndEnabled(); }

void InsertSorted(std::vector<Component*>& loop, Component* c) {
    const int order = c->ExecutionOrder();
    auto at = std::upper_bound(loop.begin(), loop.end(), order,
                               [](int o, const Component* other) { return o < other->ExecutionOrder(); });
    loop.insert(at, c);
}
}  // namespace

World::World(std::uint32_t randomSeed) : m_random(randomSeed), m_previous(s_current) {
    s_current = this;
    Clock::SetCurrent(&m_clock);
    Log::SetMainThread();
    // What a frame destroys goes through these: room for a busy frame from the start.
    m_toDestroy.reserve(kClassRoom);
    m_batchSpare.reserve(kClassRoom);
}

World::~World() {
    m_routines.StopEverything();
    m_invokes.Clear();
    DestroyAllObjects();
    // Last made, first gone; one that asks for another on its way out finds only those still there.
    while (!m_systems.empty()) {
        WorldSystem* last = m_systems.back().get();
        std::ranges::replace(m_systemBySlot, last, nullptr);
        for (auto* hooks : {&m_frameStartHooks, &m_fixedStepHooks, &m_afterUpdateHooks, &m_afterLateUpdateHooks}) {
            std::erase(*hooks, last);
        }
        m_systems.pop_back();
    }
    s_current = m_previous;
    Clock::SetCurrent(m_previous ? &m_previous->m_clock : nullptr);
}

std::size_t World::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

template <void (WorldSystem::*Hook)()>
void World::RunHook(const std::vector<WorldSystem*>& systems) {
    // Index loop: a hook may ask for a system that does not exist yet, which joins the list.
    for (std::size_t i = 0; i < systems.size(); ++i) (systems[i]->*Hook)();
}

// --- objects ------------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject* object = m_objects.back().get();
    object->AddComponent<Transform>();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

void World::OnComponentAttached(Component& component) {
    component.m_sequence = m_nextSequence++;
    if (component.m_typeIndex >= m_byClass.size()) m_byClass.resize(component.m_typeIndex + 1);
    std::vector<Component*>& ofClass = m_byClass[component.m_typeIndex];
    // Room for many at the class's first: a list that grows to a new most in play allocates then.
    if (ofClass.capacity() == 0) ofClass.reserve(kClassRoom);
    component.m_classSlot = ofClass.size();
    ofClass.push_back(&component);
    if (*component.m_type != typeid(Transform)) {
        m_newBehaviours.push_back(&component);
        component.m_registered = true;
    }
    if (IsBuilding()) {
        m_buildFrames[m_buildDepth - 1].push_back(&component);
    } else if (component.gameObject().activeInHierarchy()) {
        Wake(component);
    }
}

void World::Wake(Component& component) {
    if (component.m_dead || component.IsDestroyPending()) return;
    if (!component.m_awoken) {
        component.m_awoken = true;
        // Only awake components wait for their Start: those on objects that stay inactive cost
        // the frame nothing.
        if (component.m_registered) {
            m_pendingStart.push_back(&component);
            m_startsDue = true;
        }
        component.Awake();
    }
    if (component.m_enabled && !component.m_enableDelivered && component.gameObject().activeInHierarchy()) {
        component.m_enableDelivered = true;
        component.OnEnable();
    }
}

// The frames' lists stay for their storage; only the depth says which are in use.
void World::BeginBuild() {
    if (m_buildDepth == m_buildFrames.size()) m_buildFrames.emplace_back();
    m_buildFrames[m_buildDepth++].clear();
}

template <class Builder>
void World::Build(const Builder& builder) {
    BeginBuild();
    try {
        builder();
    } catch (...) {
        // A content error ends the build where it stands: what was built wakes as after any
        // build, so the world is not left building, and the error goes on to the caller.
        EndBuild();
        throw;
    }
    EndBuild();
}

void World::EndBuild() {
    // Waking may build more at this depth: the list is taken out of its frame first.
    SpareList<Component*> built(m_wakeSpare);
    built->swap(m_buildFrames[--m_buildDepth]);
    const auto byOrder = [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); };
    if (!std::is_sorted(built->begin(), built->end(), byOrder)) {
        constexpr std::size_t kFew = 32;
        if (built->size() > kFew) {
            std::stable_sort(built->begin(), built->end(), byOrder);
        } else {
            // An instance's few components: sorted in place, as stable_sort would, without its buffer.
            for (auto next = built->begin() + 1; next < built->end(); ++next) {
                std::rotate(std::upper_bound(built->begin(), next, *next, byOrder), next, next + 1);
            }
        }
    }
    for (Component* component : *built) {
        if (component->gameObject().activeInHierarchy()) Wake(*component);
    }
}

// The walks' lists borrow their storage (see SpareList): a callback may (de)activate more.
void World::OnActivated(GameObject& object) {
    m_startsDue = true;
    static std::vector<GameObject*> spare;
    SpareList<GameObject*> nodes(spare);
    object.AppendHierarchy(false, *nodes);
    for (GameObject* node : *nodes) {
        // Index loop: a waking component may add others, which wake on their own.
        for (std::size_t i = 0; i < node->m_components.size(); ++i) {
            Component* component = node->m_components[i].get();
            Rejoin(*component);
            if (!IsBuilding()) Wake(*component);
        }
    }
}

void World::OnDeactivated(GameObject& object) {
    static std::vector<GameObject*> spare;
    SpareList<GameObject*> nodes(spare);
    object.AppendHierarchy(true, *nodes);
    for (GameObject* node : *nodes) {
        for (std::size_t i = 0; i < node->m_components.size(); ++i) {
            Component* component = node->m_components[i].get();
            m_routines.StopAll(component);
            if (component->m_enableDelivered) {
                component->m_enableDelivered = false;
                component->OnDisable();
            }
        }
    }
}

void World::OnComponentEnabledChanged(Component& component) {
    if (component.m_enabled) {
        m_startsDue = true;
        if (component.gameObject().activeInHierarchy()) Rejoin(component);
        if (component.gameObject().activeInHierarchy() && !IsBuilding()) Wake(component);
    } else if (component.m_enableDelivered) {
        component.m_enableDelivered = false;
        component.OnDisable();
    }
}

GameObject* World::Instantiate(const Template& prefab, Transform* parent,
                               const std::optional<std::pair<Vector3, Quaternion>>& pose) {
    GameObject* root = nullptr;
    Build([&] {
        root = prefab.poolSize > 0 ? CreatePooledRoot(prefab) : CreateGameObject(prefab.name + "(Clone)", nullptr);
        if (prefab.build) prefab.build(*root);
        root->EndRecycling();
        // Room to keep its components' storage in, so that its first retirement costs nothing.
        if (root->m_pooledFrom) root->m_recycled.reserve(root->m_components.size());
        if (parent) root->transform().SetParent(parent, false);
        if (pose) root->transform().SetPositionAndRotation(pose->first, pose->second);
    });
    return root;
}

GameObject* World::CreatePooledRoot(const Template& prefab) {
    const auto pool = m_pools.find(&prefab);
    if (pool == m_pools.end() || pool->second.empty()) {
        GameObject* root = CreateGameObject(prefab.name + "(Clone)", nullptr);
        root->m_pooledFrom = &prefab;
        return root;
    }
    std::unique_ptr<GameObject> shell = std::move(pool->second.back());
    pool->second.pop_back();
    // The object is constructed anew in its place, so that every field is as a fresh one's (its
    // id and life token too); only the storage of its name, its component list and its former
    // components' is carried over.
    std::string name = std::move(shell->m_name);
    name.assign(prefab.name).append("(Clone)");
    std::vector<std::unique_ptr<Component>> components = std::move(shell->m_components);
    std::vector<GameObject::RecycledComponent> recycled = std::move(shell->m_recycled);
    GameObject* root = shell.get();
    std::destroy_at(root);
    ::new (static_cast<void*>(root)) GameObject(std::move(name));
    root->m_components = std::move(components);
    root->m_recycled = std::move(recycled);
    root->m_pooledFrom = &prefab;
    m_objects.push_back(std::move(shell));
    root->AddComponent<Transform>();
    return root;
}

std::size_t World::pooledInstances(const Template& prefab) const {
    const auto pool = m_pools.find(&prefab);
    return pool == m_pools.end() ? 0 : pool->second.size();
}

void World::FillPool(const Template& prefab, std::size_t count) {
    if (prefab.poolSize == 0) return;
    std::vector<std::unique_ptr<GameObject>>& pool = m_pools[&prefab];
    pool.reserve(prefab.poolSize);
    count = std::min(count, prefab.poolSize);
    std::vector<GameObject*> dying;
    while (pool.size() < count) {
        GameObject* root = CreateGameObject(prefab.name + "(Clone)", nullptr);
        root->m_pooledFrom = &prefab;
        // Inactive from the start, so that nothing of the build wakes.
        root->SetActive(false);
        Build([&] {
            if (prefab.build) prefab.build(*root);
        });
        root->m_recycled.reserve(root->m_components.size());
        // Freed as a destroy batch of its own: what other code marked for this frame stays marked.
        dying.clear();
        root->AppendHierarchy(true, dying);
        for (GameObject* node : dying) {
            node->m_destroyPending = true;
            node->m_freeing = true;
        }
        KillComponentsOf(dying);
        ForgetDeadBehaviours();
        UnlinkHierarchies(dying);
        FreeDead(dying);
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        m_delayedDestroys.push_back({Ref<Object>(object), m_clock.time + delay});
        return;
    }
    MarkForDestroy(*object);
}

void World::MarkForDestroy(Object& object) {
    if (object.m_destroyPending) return;
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        Log::Error("Destroying the transform component is not allowed; destroy its game object.");
        (void)transform;
        return;
    }
    object.m_destroyPending = true;
    object.m_destroyRequest = ++m_destroyRequests;
    m_toDestroy.push_back(&object);
}

void World::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().m_persistent = true; }

// --- frame ----------------------------------------------------------------------------------------

void World::Step(float realDeltaSeconds) {
    const float real = std::max(realDeltaSeconds, 0.0f);
    m_clock.frameCount += 1;
    m_clock.realtimeSinceStartup += real;
    m_clock.unscaledDeltaTime = real;
    m_clock.unscaledTime += real;
    m_clock.deltaTime = std::min(real, m_clock.maximumDeltaTime) * m_clock.timeScale;
    m_clock.time += m_clock.deltaTime;

    MergeNewBehaviours();
    RunStarts();
    FixedSteps();

    m_mainThread->RunPending();
    RunHook<&WorldSystem::OnFrameStart>(m_frameStartHooks);
    MergeNewBehaviours();
    RunStarts();
    RunLoop(m_updaters, detail::kUpdateLoop, &Component::m_noUpdate, [](Component* c) { c->Update(); });
    m_invokes.RunDue(m_clock.time);
    m_routines.RunFrame(m_clock);
    RunHook<&WorldSystem::OnAfterUpdate>(m_afterUpdateHooks);

    MergeNewBehaviours();
    RunLoop(m_lateUpdaters, detail::kLateUpdateLoop, &Component::m_noLateUpdate, [](Component* c) { c->LateUpdate(); });
    RunHook<&WorldSystem::OnAfterLateUpdate>(m_afterLateUpdateHooks);

    EndOfFrame();
}

void World::FixedSteps() {
    const double step = m_clock.fixedDeltaTime;
    while (m_clock.time - m_clock.fixedTime >= step - 1e-7) {
        m_clock.fixedTime += step;
        m_clock.fixedStepCount += 1;
        m_clock.inFixedStep = true;
        MergeNewBehaviours();
        RunStarts();
        RunLoop(m_fixedUpdaters, detail::kFixedUpdateLoop, &Component::m_noFixedUpdate,
                [](Component* c) { c->FixedUpdate(); });
        RunHook<&WorldSystem::OnFixedStep>(m_fixedStepHooks);
        m_routines.RunFixedStep(m_clock);
        m_clock.inFixedStep = false;
    }
}

// A component found disabled or inactive leaves the loop at the end of the pass, so that frames do
// not walk what they cannot call; enabled and active again, it rejoins in its place.
template <class Call>
void World::RunLoop(std::vector<Component*>& loop, std::uint8_t loopBit, bool Component::*idle, Call call) {
    bool someIdle = false;
    bool someLeaving = false;
    // Index loop over the size at the start: behaviours created now join between phases; one
    // rejoining during the pass moves the index and the end (see Rejoin).
    m_running = {&loop, 0, loop.size()};
    for (; m_running.index < m_running.end; ++m_running.index) {
        Component* c = loop[m_running.index];
        if (c->m_dead || c->IsDestroyPending()) continue;
        if (!c->m_enabled || !c->m_gameObject->m_activeInHierarchy) {
            c->m_leavingLoops |= loopBit;
            someLeaving = true;
            continue;
        }
        if (!c->m_started) continue;
        call(c);
        someIdle |= c->*idle;
    }
    m_running = {};
    if (!someIdle && !someLeaving) return;
    std::erase_if(loop, [idle, loopBit](Component* c) {
        const bool leaving = (c->m_leavingLoops & loopBit) != 0;
        c->m_leavingLoops &= static_cast<std::uint8_t>(~loopBit);
        if (c->*idle) return true;
        if (leaving) c->m_outOfLoops |= loopBit;
        return leaving;
    });
}

// In execution order, equal orders as they were created: the order of the frame loops.
bool World::RunsBefore(const Component* a, const Component* b) {
    const int orderA = a->ExecutionOrder();
    const int orderB = b->ExecutionOrder();
    return orderA < orderB || (orderA == orderB && a->m_sequence < b->m_sequence);
}

void World::Rejoin(Component& component) {
    RejoinStart(component);
    // Still in the loops that found it disabled during this pass: it stays where it stands.
    component.m_leavingLoops = 0;
    const std::uint8_t out = std::exchange(component.m_outOfLoops, std::uint8_t{0});
    if (out & detail::kFixedUpdateLoop) Rejoin(m_fixedUpdaters, component);
    if (out & detail::kUpdateLoop) Rejoin(m_updaters, component);
    if (out & detail::kLateUpdateLoop) Rejoin(m_lateUpdaters, component);
}

void World::Rejoin(std::vector<Component*>& loop, Component& component) {
    const auto at = std::upper_bound(loop.begin(), loop.end(), &component, RunsBefore);
    const auto place = static_cast<std::size_t>(at - loop.begin());
    loop.insert(at, &component);
    if (m_running.loop != &loop) return;
    // Behind the place being run it waits for the next pass, as it would have; ahead, it is met.
    if (place <= m_running.index) ++m_running.index;
    ++m_running.end;
}

void World::MergeAddedBehaviours() {
    SpareList<Component*> added(m_addedSpare);
    added->swap(m_newBehaviours);
    for (Component* c : *added) {
        if (c->m_dead) continue;
        if (!c->m_noFixedUpdate) InsertSorted(m_fixedUpdaters, c);
        if (!c->m_noUpdate) InsertSorted(m_updaters, c);
        if (!c->m_noLateUpdate) InsertSorted(m_lateUpdaters, c);
    }
}

void World::RunStarts() {
    if (m_pendingStart.empty() || !m_startsDue) return;
    m_startsDue = false;
    SortPendingStarts();
    // Index loop: a Start may create components, which join the list and start in this pass.
    m_startPass = {true, 0, m_pendingStart.size()};
    for (; m_startPass.index < m_pendingStart.size(); ++m_startPass.index) {
        Component* c = m_pendingStart[m_startPass.index];
        if (c->m_dead || c->m_started || !c->m_awoken || !Runs(c)) continue;
        c->m_started = true;
        c->Start();
    }
    m_startPass = {};
    // Those waiting on a disabled component or an inactive object are parked, so that passes do
    // not walk them: only enabling or activating can let them start.
    std::erase_if(m_pendingStart, [this](Component* c) {
        if (c->m_dead || c->m_started) return true;
        if (Runs(c)) return false;
        ParkStart(*c);
        return true;
    });
}

void World::ParkStart(Component& component) {
    component.m_startParked = true;
    component.m_parkedAt = static_cast<std::uint32_t>(m_parkedStarts.size());
    m_parkedStarts.push_back(&component);
}

void World::UnparkStart(Component& component) {
    component.m_startParked = false;
    Component* last = m_parkedStarts.back();
    last->m_parkedAt = component.m_parkedAt;
    m_parkedStarts[component.m_parkedAt] = last;
    m_parkedStarts.pop_back();
}

// Back where it would have stood had it stayed in the list: outside a pass at the end, sorted in
// by the next pass; during one in its sorted place, met by this pass only when ahead of it.
void World::RejoinStart(Component& component) {
    if (!component.m_startParked || !Runs(&component)) return;
    UnparkStart(component);
    if (!m_startPass.running) {
        m_pendingStart.push_back(&component);
        return;
    }
    const auto sortedEnd = m_pendingStart.begin() + static_cast<std::ptrdiff_t>(m_startPass.sortedEnd);
    const auto at = std::upper_bound(m_pendingStart.begin(), sortedEnd, &component, RunsBefore);
    const auto place = static_cast<std::size_t>(at - m_pendingStart.begin());
    m_pendingStart.insert(at, &component);
    ++m_startPass.sortedEnd;
    if (place <= m_startPass.index) ++m_startPass.index;
}

// In execution order, equal orders as they were created. Components waiting on disabled ones stay
// in the list from frame to frame, already in order: only the run after them that is out of order
// (those woken since) is sorted and merged in, without reordering or allocating for the waiting
// ones each frame.
void World::SortPendingStarts() {
    const auto byOrder = &World::RunsBefore;
    const auto unsorted = std::is_sorted_until(m_pendingStart.begin(), m_pendingStart.end(), byOrder);
    if (unsorted == m_pendingStart.end()) return;
    constexpr std::ptrdiff_t kFewAdded = 32;
    if (m_pendingStart.end() - unsorted > kFewAdded) {
        std::stable_sort(unsorted, m_pendingStart.end(), byOrder);
    } else {
        for (auto next = unsorted + 1; next < m_pendingStart.end(); ++next) {
            std::rotate(std::upper_bound(unsorted, next, *next, byOrder), next, next + 1);
        }
    }
    m_startScratch.clear();
    std::merge(m_pendingStart.begin(), unsorted, unsorted, m_pendingStart.end(), std::back_inserter(m_startScratch), byOrder);
    std::swap(m_pendingStart, m_startScratch);
}

void World::EndOfFrame() {
    for (auto& delayed : m_delayedDestroys) {
        if (delayed.due <= m_clock.time + 1e-5) {
            if (Object* target = delayed.target.get()) MarkForDestroy(*target);
            delayed.target.reset();
        }
    }
    std::erase_if(m_delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
    FreePending();
    if (m_pendingScene) {
        const int index = *m_pendingScene;
        m_pendingScene.reset();
        UnloadScene();
        BuildScene(index);
    }
}

void World::Kill(Component& component) {
    if (component.m_dead) return;
    m_routines.StopAll(&component);
    m_invokes.CancelAll(&component);
    if (component.m_enableDelivered) {
        component.m_enableDelivered = false;
        component.OnDisable();
    }
    if (component.m_awoken) component.OnDestroy();
    component.m_dead = true;
    if (component.m_startParked) UnparkStart(component);
    std::vector<Component*>& ofClass = m_byClass[component.m_typeIndex];
    ofClass.back()->m_classSlot = component.m_classSlot;
    ofClass[component.m_classSlot] = ofClass.back();
    ofClass.pop_back();
    HierarchyVersion::Bump();
}

void World::FreePending() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!m_toDestroy.empty()) {
        SpareList<GameObject*> dying(m_dyingSpare);
        TakeDestroyBatch(*dying);
        KillComponentsOf(*dying);
        ForgetDeadBehaviours();
        UnlinkHierarchies(*dying);
        FreeDead(*dying);
    }
}

void World::TakeDestroyBatch(std::vector<GameObject*>& dying) {
    SpareList<Object*> batch(m_batchSpare);
    batch->swap(m_toDestroy);
    for (Object* object : *batch) {
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            const std::size_t first = dying.size();
            go->AppendHierarchy(true, dying);
            for (std::size_t i = first; i < dying.size(); ++i) {
                dying[i]->m_destroyPending = true;
                dying[i]->m_freeing = true;
            }
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            Kill(*component);
            m_thinned.push_back(&component->gameObject());
        }
    }
}

void World::KillComponentsOf(const std::vector<GameObject*>& dying) {
    for (GameObject* node : dying) {
        // Index loop: OnDestroy may add components, which die with their object.
        for (std::size_t i = 0; i < node->m_components.size(); ++i) Kill(*node->m_components[i]);
    }
}

void World::ForgetDeadBehaviours() {
    const auto dead = [](const Component* c) { return c->m_dead; };
    for (auto* list : {&m_fixedUpdaters, &m_updaters, &m_lateUpdaters, &m_newBehaviours, &m_pendingStart}) {
        std::erase_if(*list, dead);
    }
}

void World::UnlinkHierarchies(const std::vector<GameObject*>& dying) {
    for (GameObject* node : dying) node->transform().DetachFromParent();
    for (GameObject* node : dying) {
        for (Transform* child : node->transform().m_children) {
            child->m_parent = nullptr;
            child->MarkWorldStale();
        }
        node->transform().m_children.clear();
    }
    HierarchyVersion::Bump();
}

void World::FreeDead(const std::vector<GameObject*>& dying) {
    // The dead components of surviving objects first (only a component destroyed alone leaves
    // one), then the dead objects with theirs, in creation order.
    for (GameObject* object : m_thinned) {
        if (object->m_freeing) continue;
        std::erase_if(object->m_components, [](const std::unique_ptr<Component>& c) { return c->m_dead; });
    }
    m_thinned.clear();
    if (dying.empty()) return;
    // Objects are in creation order, which is the order of their ids: those before the first one
    // dying stay where they are. What dies is mostly young, at the end.
    const auto byId = [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); };
    const GameObject* firstDying = *std::ranges::min_element(dying, byId);
    const auto firstFreed = std::ranges::lower_bound(m_objects, firstDying, byId, &std::unique_ptr<GameObject>::get);
    std::size_t kept = static_cast<std::size_t>(firstFreed - m_objects.begin());
    for (std::size_t i = kept; i < m_objects.size(); ++i) {
        if (!m_objects[i]->m_freeing) {
            if (kept != i) m_objects[kept] = std::move(m_objects[i]);
            ++kept;
            continue;
        }
        RetireOrFree(std::move(m_objects[i]));
    }
    m_objects.resize(kept);
}

void World::RetireOrFree(std::unique_ptr<GameObject> object) {
    const Template* prefab = object->m_pooledFrom;
    if (prefab && prefab->poolSize > 0) {
        std::vector<std::unique_ptr<GameObject>>& pool = m_pools[prefab];
        // Its whole size at once: a pool that grows a step at a time allocates in play.
        pool.reserve(prefab->poolSize);
        if (pool.size() < prefab->poolSize) {
            object->Retire();
            // Refs to it read null from here on, as they would once it is freed.
            object->m_life.reset();
            pool.push_back(std::move(object));
            return;
        }
    }
    object.reset();
}

// --- scenes ---------------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    m_scenes[buildIndex] = SceneEntry{std::move(name), std::move(build)};
}

void World::RequestSceneLoad(int buildIndex) {
    if (!m_scenes.contains(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return;
    }
    m_pendingScene = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
    if (!m_scenes.contains(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return;
    }
    UnloadScene();
    BuildScene(buildIndex);
}

std::string World::activeSceneName() const {
    const auto found = m_scenes.find(m_activeScene);
    return found == m_scenes.end() ? std::string() : found->second.name;
}

void World::UnloadScene() {
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->OnSceneUnloading();
    // Routines and delayed calls of the scene end before any of its objects is freed.
    for (const auto& object : m_objects) {
        if (object->IsPersistent()) continue;
        for (const auto& component : object->m_components) {
            m_routines.StopAll(component.get());
            m_invokes.CancelAll(component.get());
        }
    }
    for (const auto& object : m_objects) {
        if (!object->IsPersistent() && !object->transform().parent()) MarkForDestroy(*object);
    }
    FreePending();
}

void World::BuildScene(int buildIndex) {
    m_activeScene = buildIndex;
    m_clock.levelLoadTime = m_clock.time;
    if (const auto& build = m_scenes[buildIndex].build) Build(build);
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->OnSceneLoaded(buildIndex);
    KeepRoomForPlay();
}

// Play makes objects beyond the scene's (balls, puffs, ragdolls, sounds), each new most of them
// alive at once in the life tokens' blocks and the behaviour loops. Room kept at the load for a
// busy level's worth means that reaching one allocates nothing in play.
void World::KeepRoomForPlay() {
    constexpr std::size_t kSpareObjects = 512;
    constexpr std::size_t kSpareBehaviours = 128;
    Object::KeepLifeTokensSpare(kSpareObjects);
    for (std::vector<Component*>* loop : {&m_fixedUpdaters, &m_updaters, &m_lateUpdaters}) {
        loop->reserve(loop->size() + kSpareBehaviours);
    }
}

void World::DestroyAllObjects() {
    for (const auto& object : m_objects) {
        if (!object->transform().parent()) MarkForDestroy(*object);
    }
    FreePending();
}

// --- application ----------------------------------------------------------------------------------

std::vector<Component*> World::LiveBehaviours() const {
    std::vector<Component*> live;
    for (const auto& object : m_objects) {
        for (const auto& component : object->m_components) {
            if (component->m_registered && !component->m_dead) live.push_back(component.get());
        }
    }
    return live;
}

void World::SetApplicationPaused(bool paused) {
    for (Component* c : LiveBehaviours()) {
        if (Runs(c)) c->OnApplicationPause(paused);
    }
}

void World::NotifyApplicationQuit() {
    for (Component* c : LiveBehaviours()) c->OnApplicationQuit();
}

}  // namespace engine
