/*
 * Drives navigation agents through whole simulated frames and checks where they go. Each test
 * makes a World before any agent, builds a mesh from flat ground with or without a wall, spawns
 * agents, gives them destinations and steps the world. Paths, distances and mesh membership are
 * often read straight after a call, without a step, because they have to be right at once. Many
 * loops wait for remainingDistance to fall below a limit; it is also 0 without a path, so make
 * sure SetDestination returned true before waiting on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Scenery.h"
#include "engine/core/Objects.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

using test::AddBlock;
using test::AddGround;

// Seconds per frame, so 50 frames make one second of game time at scale 1.
constexpr float kFrame = 0.02f;

// 40 m square ground; with `wall`, a wall across the middle: x in [-0.5, 0.5], z in [-6, 6].
NavMeshBuildInput Ground(bool wall) {
    NavMeshBuildInput input;
    AddGround(input, 20.0f);
    if (wall) AddBlock(input, Vector2(0.0f, 0.0f), Vector2(1.0f, 12.0f));
    return input;
}

// Sets the position before adding the component, so the agent starts at its place instead of being
// moved there by hand. The raw pointer is only borrowed: no test deletes it, and it must not be
// used once its object is destroyed.
NavMeshAgent* SpawnAgent(const std::string& name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    return object->AddComponent<NavMeshAgent>();
}

float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

// Steps frames until `done` holds (checked after each frame); the number of frames, or -1.
int StepUntil(World& world, const std::function<bool()>& done, int maxFrames = 1500) {
    // The predicate runs after each frame up to the one that satisfies it, so callers also use it
    // to gather extremes along the way. The default limit of 1500 frames is 30 seconds.
    for (int frame = 1; frame <= maxFrames; ++frame) {
        world.Step(kFrame);
        if (done()) return frame;
    }
    return -1;
}

void StepFrames(World& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) world.Step(kFrame);
}

int CountWarnings(const test::LogCapture& log, const std::string& part) {
    // Matching on both type and text lets an exact count show that a warning came once and was not
    // repeated.
    return static_cast<int>(std::count_if(log.messages().begin(), log.messages().end(), [&](const LogMessage& m) {
        return m.type == LogType::Warning && m.text.find(part) != std::string::npos;
    }));
}

TEST(NavMeshAgent, ReachesAWaypointAroundAnObstacle) {
    World world;
    ASSERT_TRUE(NavMesh::Build(Ground(true)));
    NavMeshAgent* agent = SpawnAgent("walker", Vector3(-5.0f, 0.0f, 0.0f));
    const Vector3 goal(5.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent->SetDestination(goal));
    // Known in the same frame, before the agent has moved: the way round the wall.
    EXPECT_TRUE(agent->hasPath());
    // Round the bare corners of the wall, (-0.5, 6) and (0.5, 6), the way would be 7.5 + 1 + 7.5 =
    // 16 m, and keeping clear of them makes it longer. The straight line through the wall would be
    // 10.
    EXPECT_GT(agent->remainingDistance(), 16.0f);
    EXPECT_LT(agent->remainingDistance(), 18.0f);

    bool enteredWall = false;
    const int frames = StepUntil(world, [&] {
        const Vector3 at = agent->transform().position();
        enteredWall = enteredWall || (std::abs(at.x) < 0.5f && std::abs(at.z) < 6.0f);
        return agent->remainingDistance() < 0.1f;
    });
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(frames * kFrame, 17.0f / agent->speed);  // no faster than its speed allows
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.15f);
    // Turned toward its last leg, from the wall's end down to the goal.
    const Vector3 lastLeg = Vec3::Normalized(Vector3(5.0f, 0.0f, -6.5f * glm::sign(agent->transform().position().z)));
    // The agent ends a little short of the goal, so the sign of its z tells which end of the wall
    // it came round. A positive dot product only asks that it faces within 90 degrees of that leg.
    EXPECT_GT(Vec3::Dot(agent->transform().forward(), lastLeg), 0.0f);
    // Half a second to come to rest. The path stays after arrival, so hasPath does not tell
    // whether the agent is still walking.
    StepFrames(world, 25);
    EXPECT_LT(Vec3::Magnitude(agent->velocity()), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
}

// A component that picks a new destination inside Update, as game code does, and checks its
// arrival at once.
class Runner : public Component {
public:
    Vector3 goal{0.0f};
    bool sent = false;
    float remainingAtOnce = -1.0f;
    void Update() override {
        // Sends one destination. A refused one leaves `sent` false and is tried again in the next
        // Update.
        if (sent) return;
        auto* agent = GetComponent<NavMeshAgent>();
        sent = agent->SetDestination(goal);
        remainingAtOnce = agent->remainingDistance();
    }
};

TEST(NavMeshAgent, RemainingDistanceIsThePathLengthInTheFrameOfSetDestination) {
    struct Case {
        const char* what;
        Vector3 start;
        Vector3 goal;
    };
    const Case cases[] = {
        {"straight across open ground", {-5.0f, 0.0f, 10.0f}, {5.0f, 0.0f, 10.0f}},
        {"round the wall", {-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 1.0f}},
        {"a short step", {3.0f, 0.0f, 3.0f}, {3.5f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        ASSERT_TRUE(NavMesh::Build(Ground(true)));
        NavMeshAgent* agent = SpawnAgent("runner", c.start);
        auto* runner = agent->gameObject().AddComponent<Runner>();
        runner->goal = c.goal;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(c.start, c.goal, path));
        // Runs the Update of Runner, so its goal has to be set before this.
        world.Step(kFrame);
        ASSERT_TRUE(runner->sent);
        EXPECT_NEAR(runner->remainingAtOnce, path.Length(), 0.05f);
        // A new destination while walking is measured at once from where the agent stands.
        StepFrames(world, 5);
        ASSERT_TRUE(agent->SetDestination(c.start));
        // Starts from where the agent stands now, not from c.start, because it has walked for a
        // few frames.
        ASSERT_TRUE(NavMesh::CalculatePath(agent->transform().position(), c.start, path));
        EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.05f);
    }
}

TEST(NavMeshAgent, CrossingAgentsDoNotPassThroughEachOther) {
    struct Case {
        const char* what;
        Vector3 startA, goalA, startB, goalB;
    };
    const Case cases[] = {
        {"head on", {-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}},
        {"at right angles", {-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 6.0f}},
        {"overtaking a slow one", {-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        ASSERT_TRUE(NavMesh::Build(Ground(false)));
        NavMeshAgent* a = SpawnAgent("a", c.startA);
        NavMeshAgent* b = SpawnAgent("b", c.startB);
        // Only the overtaking case starts b at x = -6. Slowed to 1, it has a coming up from 2 m
        // behind.
        if (c.startB.x == -6.0f) b->speed = 1.0f;
        ASSERT_TRUE(a->SetDestination(c.goalA));
        ASSERT_TRUE(b->SetDestination(c.goalB));
        float closest = std::numeric_limits<float>::max();
        const int frames = StepUntil(world, [&] {
            closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
            return a->remainingDistance() < 0.1f && b->remainingDistance() < 0.1f;
        });
        EXPECT_GT(frames, 0);
        // The centres of two touching agents are the sum of their radii apart; the check allows
        // 0.15 m less.
        EXPECT_GT(closest, a->radius + b->radius - 0.15f);
        EXPECT_LT(Flat(a->transform().position(), c.goalA), 0.3f);
        EXPECT_LT(Flat(b->transform().position(), c.goalB), 0.3f);
    }
}

TEST(NavMeshAgent, WalksInGameTime) {
    // Distance walked in a number of frames at a time scale.
    const auto walked = [](float timeScale, int frames) {
        World world;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(NavMesh::Build(Ground(false)));
        NavMeshAgent* agent = SpawnAgent("walker", Vector3(-10.0f, 0.0f, 0.0f));
        agent->SetDestination(Vector3(10.0f, 0.0f, 0.0f));
        const float remaining = agent->remainingDistance();
        Time::SetTimeScale(timeScale);
        StepFrames(world, frames);
        const float distance = agent->transform().position().x + 10.0f;
        if (timeScale == 0.0f) {
            EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
        }
        return distance;
    };
    EXPECT_FLOAT_EQ(walked(0.0f, 50), 0.0f);
    const float full = walked(1.0f, 50);
    EXPECT_GT(full, 1.0f);
    // 100 frames at half scale cover the same second of game time as 50 at full scale: 100 * 0.02
    // * 0.5 = 1. The 5 percent leaves room for the different step size.
    EXPECT_NEAR(walked(0.5f, 100), full, full * 0.05f);
}

TEST(NavMeshAgent, FreezesAndResumesWithTheTimeScale) {
    World world;
    ASSERT_TRUE(NavMesh::Build(Ground(false)));
    NavMeshAgent* agent = SpawnAgent("walker", Vector3(-10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(10.0f, 0.0f, 0.0f)));
    StepFrames(world, 20);
    Time::SetTimeScale(0.0f);
    const Vector3 frozenAt = agent->transform().position();
    StepFrames(world, 50);
    EXPECT_EQ(agent->transform().position(), frozenAt);
    Time::SetTimeScale(1.0f);
    // The destination outlasts the freeze: nothing sets it again here.
    EXPECT_GT(StepUntil(world, [&] { return agent->remainingDistance() < 0.1f; }), 0);
}

TEST(NavMeshAgent, DestinationOffTheMeshGoesToTheNearestPointWithAWarning) {
    // The mesh ends about one agent radius short of edges and walls, so that an agent's centre can
    // stand anywhere on it. The expected points follow from that: 20 - radius at the rim and 0.5 +
    // radius beside the wall, on the side nearer to x = 0.3.
    const float radius = NavMeshBuildSettings{}.agentRadius;
    struct Case {
        const char* what;
        Vector3 asked;
        bool warned;
        Vector3 expected;  // where the agent goes (x, z)
    };
    const Case cases[] = {
        {"on the mesh", {5.0f, 0.0f, 10.0f}, false, {5.0f, 0.0f, 10.0f}},
        {"beyond the edge", {30.0f, 0.0f, 10.0f}, true, {20.0f - radius, 0.0f, 10.0f}},
        {"inside the wall", {0.3f, 0.0f, 0.0f}, true, {0.5f + radius, 0.0f, 0.0f}},
        {"below the ground", {5.0f, -1.7f, 10.0f}, true, {5.0f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        test::LogCapture log;
        ASSERT_TRUE(NavMesh::Build(Ground(true)));
        NavMeshAgent* agent = SpawnAgent("walker", Vector3(5.0f, 0.0f, 5.0f));
        ASSERT_TRUE(agent->SetDestination(c.asked));
        // SetDestination succeeds for a point off the mesh too; the warning and the changed
        // destination tell the caller about it.
        EXPECT_EQ(CountWarnings(log, "off the navigation mesh"), c.warned ? 1 : 0);
        EXPECT_LT(Flat(agent->destination(), c.expected), 0.4f);  // the mesh edge lies on the voxel grid
        EXPECT_NEAR(agent->destination().y, 0.0f, 0.25f);
        ASSERT_GT(StepUntil(world, [&] { return agent->remainingDistance() < 0.1f; }), 0);
        EXPECT_LT(Flat(agent->transform().position(), agent->destination()), 0.15f);
    }
}

TEST(NavMeshAgent, StopsOnRequestAndAtItsStoppingDistance) {
    World world;
    ASSERT_TRUE(NavMesh::Build(Ground(false)));
    NavMeshAgent* agent = SpawnAgent("walker", Vector3(-10.0f, 0.0f, 0.0f));
    const Vector3 goal(10.0f, 0.0f, 0.0f);
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination(goal));
    StepFrames(world, 30);

    agent->isStopped = true;
    // One frame lets the stop take effect before the position is taken as the reference.
    world.Step(kFrame);
    const Vector3 stoppedAt = agent->transform().position();
    StepFrames(world, 20);
    EXPECT_EQ(agent->transform().position(), stoppedAt);
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    // A stop keeps the path, so clearing isStopped below is enough to walk on.
    EXPECT_TRUE(agent->hasPath());

    agent->isStopped = false;
    ASSERT_GT(StepUntil(world, [&] { return agent->remainingDistance() <= agent->stoppingDistance; }), 0);
    // The wait ends as soon as the agent is within 2 m. It then gets a second to brake and must
    // rest about that far from the goal.
    StepFrames(world, 50);
    EXPECT_NEAR(Flat(agent->transform().position(), goal), 2.0f, 0.3f);
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
}

TEST(NavMeshAgent, WarpResetPathAndMovesByHand) {
    World world;
    ASSERT_TRUE(NavMesh::Build(Ground(false)));
    NavMeshAgent* agent = SpawnAgent("walker", Vector3(-10.0f, 0.0f, 0.0f));
    const Vector3 goal(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent->SetDestination(goal));
    StepFrames(world, 10);

    // A warp puts the object there at once and measures the path from there.
    ASSERT_TRUE(agent->Warp(Vector3(6.0f, 0.0f, 0.0f)));
    EXPECT_LT(Flat(agent->transform().position(), Vector3(6.0f, 0.0f, 0.0f)), 0.01f);
    EXPECT_NEAR(agent->remainingDistance(), 4.0f, 0.05f);
    // This point is 40 m beyond the edge of the ground, too far for the mesh, and the warp is
    // refused.
    EXPECT_FALSE(agent->Warp(Vector3(60.0f, 0.0f, 0.0f)));

    // Moving the object by hand is a warp too.
    ASSERT_TRUE(agent->Warp(Vector3(6.0f, 0.0f, 0.0f)));
    agent->transform().SetPosition(Vector3(0.0f, 0.0f, 8.0f));
    world.Step(kFrame);
    // The move by hand is picked up during the step, in which the agent may also walk on a little,
    // hence the wider tolerance.
    EXPECT_LT(Flat(agent->transform().position(), Vector3(0.0f, 0.0f, 8.0f)), 0.2f);
    ASSERT_GT(StepUntil(world, [&] { return agent->remainingDistance() < 0.1f; }), 0);
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.15f);

    ASSERT_TRUE(agent->SetDestination(Vector3(-10.0f, 0.0f, 0.0f)));
    StepFrames(world, 10);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    const Vector3 resetAt = agent->transform().position();
    StepFrames(world, 20);
    EXPECT_EQ(agent->transform().position(), resetAt);
}

TEST(NavMeshAgent, JoinsTheMeshWhenOneIsBuiltAndKeepsWalkingWhenRebuilt) {
    World world;
    test::LogCapture log;
    // Both agents exist before there is a mesh. The stray one hangs 30 m above the ground, so the
    // build can take in only the first.
    NavMeshAgent* agent = SpawnAgent("early", Vector3(-10.0f, 0.0f, 0.0f));
    NavMeshAgent* stray = SpawnAgent("stray", Vector3(-10.0f, 30.0f, 0.0f));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(10.0f, 0.0f, 0.0f)));

    ASSERT_TRUE(NavMesh::Build(Ground(true)));
    // Building places the waiting agent at once, without a step.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(stray->isOnNavMesh());
    EXPECT_EQ(CountWarnings(log, "too far from the navigation mesh"), 1);
    ASSERT_TRUE(agent->SetDestination(Vector3(10.0f, 0.0f, 0.0f)));
    const float aroundTheWall = agent->remainingDistance();
    StepFrames(world, 10);

    // Without the wall the way is straight: the agent keeps its destination on the new mesh.
    ASSERT_TRUE(NavMesh::Build(Ground(false)));
    EXPECT_TRUE(agent->isOnNavMesh());
    // From x = -10 the way round the wall is over 11.2 + 1 + 11.2 = 23.4 m and the straight one
    // 20, so the distance has to drop when the path is found anew.
    EXPECT_LT(agent->remainingDistance(), aroundTheWall - 1.0f);
    EXPECT_GT(StepUntil(world, [&] { return agent->remainingDistance() < 0.1f; }), 0);
}

TEST(NavMeshAgent, DisabledAndDestroyedAgentsLeaveTheCrowd) {
    World world;
    ASSERT_TRUE(NavMesh::Build(Ground(false)));
    NavMeshAgent* walker = SpawnAgent("walker", Vector3(-10.0f, 0.0f, 0.0f));
    NavMeshAgent* blocker = SpawnAgent("blocker", Vector3(0.0f, 0.0f, 0.0f));
    // Its way crosses the walker's line, so an entry left behind in the crowd could push the
    // walker aside.
    NavMeshAgent* doomed = SpawnAgent("doomed", Vector3(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(walker->SetDestination(Vector3(10.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(doomed->SetDestination(Vector3(0.0f, 0.0f, -5.0f)));
    StepFrames(world, 10);
    Destroy(&doomed->gameObject());
    blocker->SetEnabled(false);
    EXPECT_FALSE(blocker->isOnNavMesh());
    // The walker goes straight through where the disabled agent stands.
    float farthestFromLine = 0.0f;
    ASSERT_GT(StepUntil(world, [&] {
        // The line from (-10, 0, 0) to (10, 0, 0) has z = 0 throughout, so the largest absolute z
        // is how far the walker was pushed sideways.
        farthestFromLine = std::max(farthestFromLine, std::abs(walker->transform().position().z));
        return walker->remainingDistance() < 0.1f;
    }), 0);
    EXPECT_LT(farthestFromLine, 0.05f);

    blocker->SetEnabled(true);
    EXPECT_TRUE(blocker->isOnNavMesh());
    EXPECT_FALSE(blocker->hasPath());
}

// Agents that stand still are left alone by the crowd until something changes among them: what
// changes must still push apart the agents it makes overlap.
TEST(NavMeshAgent, StandingAgentsArePushedApartByWhatChangesAmongThem) {
    // Each change returns the agent that must end up clear of the one standing at the origin: the
    // newcomer in the first case, `other` in the rest. Moving it to (0.4, 0.3) puts the centres
    // 0.5 m apart.
    struct Case {
        const char* what;
        Vector3 otherAt;
        std::function<NavMeshAgent*(NavMeshAgent& other)> change;  // the agent it makes overlap
    };
    const Case cases[] = {
        {"an agent put down on a standing one", {3.0f, 0.0f, 0.0f},
         [](NavMeshAgent&) { return SpawnAgent("newcomer", Vector3(0.5f, 0.0f, 0.0f)); }},
        {"a standing neighbour grows", {1.2f, 0.0f, 0.0f},
         [](NavMeshAgent& other) {
             other.radius = 0.9f;
             return &other;
         }},
        {"a standing agent moved onto another by hand", {3.0f, 0.0f, 0.0f},
         [](NavMeshAgent& other) {
             other.transform().SetPosition(Vector3(0.4f, 0.0f, 0.3f));
             return &other;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        ASSERT_TRUE(NavMesh::Build(Ground(false)));
        NavMeshAgent* standing = SpawnAgent("standing", Vector3(0.0f, 0.0f, 0.0f));
        NavMeshAgent* other = SpawnAgent("other", c.otherAt);
        // Lets both settle first, so that the change meets agents the crowd is leaving alone.
        StepFrames(world, 30);
        NavMeshAgent* overlapping = c.change(*other);
        StepFrames(world, 30);
        EXPECT_GT(Flat(standing->transform().position(), overlapping->transform().position()),
                  standing->radius + overlapping->radius - 0.05f);
        // Pushed apart, they stand still again.
        const Vector3 settledAt = standing->transform().position();
        StepFrames(world, 30);
        EXPECT_EQ(standing->transform().position(), settledAt);
    }
}

TEST(NavMeshAgent, ACrowdLargerThanItsFirstRoomKeepsEveryAgentWalking) {
    World world;
    test::LogCapture log;
    ASSERT_TRUE(NavMesh::Build(Ground(false)));
    std::vector<NavMeshAgent*> agents;
    // Seventy agents in rows of ten, 2 m apart. For i = 37 the remainder gives column 7 and the
    // integer division row 3, so x = -18 + 14 = -4 and z = -14 + 6 = -8.
    for (int i = 0; i < 70; ++i) {
        const float x = -18.0f + static_cast<float>(i % 10) * 2.0f;
        const float z = -14.0f + static_cast<float>(i / 10) * 2.0f;
        agents.push_back(SpawnAgent("agent " + std::to_string(i), Vector3(x, 0.0f, z)));
        // The first ones are already walking when the crowd runs out of room.
        if (i < 5) {
            ASSERT_TRUE(agents.back()->SetDestination(Vector3(x + 25.0f, 0.0f, z)));
        }
    }
    EXPECT_TRUE(std::ranges::all_of(agents, [](const NavMeshAgent* a) { return a->isOnNavMesh(); }));
    ASSERT_TRUE(agents.back()->SetDestination(Vector3(16.0f, 0.0f, 0.0f)));
    // The first five were sent off while the crowd was still small and the last one after all had
    // joined, so both kinds must arrive.
    EXPECT_GT(StepUntil(world, [&] {
        return std::all_of(agents.begin(), agents.begin() + 5, [](const NavMeshAgent* a) { return a->remainingDistance() < 0.1f; }) &&
               agents.back()->remainingDistance() < 0.1f;
    }), 0);
    // The part after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.messages().empty()) << log.messages().front().text;
}

}  // namespace
}  // namespace engine
