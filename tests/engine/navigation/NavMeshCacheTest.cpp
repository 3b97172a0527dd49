/*
 * Checks that a loaded scene's navigation mesh is kept in a file of the persistent data folder,
 * read back while scenery and build settings stay the same, and built again when they change or
 * the file is unusable. Load runs a complete scene load in a world of its own and returns the
 * captured log, so the tests judge by two traces: the log messages and the bytes of the cache
 * file. g_houseX is shared state: BuildYard places the house by it and Load probes the mesh there,
 * so a test changes it before it calls Load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Objects.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

// Where the scene below puts its house; moving it changes the scenery's sources.
float g_houseX = -5.0f;

// The ground's top lies at y = 0 (-0.25 + 0.5 / 2) and the house stands on it, covering x from
// g_houseX - 2 to g_houseX + 2: -7 to -3 at the starting value.
void BuildYard() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vector3(0.0f, -0.25f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(30.0f, 0.5f, 30.0f));
    ground->AddComponent<NavMeshSource>();
    GameObject* house = GameObject::Create("House");
    house->transform().SetPosition(Vector3(g_houseX, 2.0f, 0.0f));
    house->AddComponent<BoxCollider>()->SetSize(Vector3(4.0f, 4.0f, 4.0f));
    house->AddComponent<NavMeshSource>(NavMeshArea::Obstacle);
}

// The yard's mesh kept in a fresh data folder; each Load is a scene load in a new world.
class NavMeshCacheTest : public ::testing::Test {
protected:
    // The global outlives a test, so each one starts by putting the house back. m_previousData is
    // initialised before this body runs and therefore holds the path from before the change.
    NavMeshCacheTest() {
        g_houseX = -5.0f;
        Application::SetPersistentDataPath(m_data.path().string());
    }
    ~NavMeshCacheTest() override { Application::SetPersistentDataPath(m_previousData); }

    // Loads the yard and tells what the log said about the cache.
    std::vector<LogMessage> Load() {
        // Declared before the world, the capture takes in the whole load and outlives the world.
        // Both end with the call, so the next Load starts from a new World.
        test::LogCapture log;
        World world;
        world.RegisterScene(1, "Yard", BuildYard);
        world.LoadSceneNow(1);
        EXPECT_TRUE(NavMesh::isBuilt());
        EXPECT_TRUE(Blocked(g_houseX)) << "the house stands where the scenery has it";
        // The mirrored spot must be free: after a move from -5 to 5, a mesh kept from the old yard
        // would still be blocked there.
        EXPECT_FALSE(Blocked(-g_houseX));
        return log.messages();
    }

    // True when the nearest mesh point within 5 m lies more than 1 m to the side of (x, 0). At the
    // house's centre the walls are 2 m away, on open ground the offset is near zero. A sample that
    // finds nothing also gives false.
    static bool Blocked(float x) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(Vector3(x, 0.0f, 0.0f), 5.0f, hit) &&
               glm::length(Vector2(hit.position.x - x, hit.position.z)) > 1.0f;
    }

    // The 1 matches the number under which Load registers and loads the yard.
    std::filesystem::path File() const { return m_data.path() / "navmesh-1.cache"; }
    // A file that cannot be opened reads as an empty string.
    std::string Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a following Load opens it.
    void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes; }

    // Type and text must match in the same message; `part` may stand anywhere in it.
    static bool Said(const std::vector<LogMessage>& log, LogType type, const std::string& part) {
        return std::ranges::any_of(log, [&](const LogMessage& m) { return m.type == type && m.text.find(part) != std::string::npos; });
    }
    static bool Warned(const std::vector<LogMessage>& log) {
        return std::ranges::any_of(log, [](const LogMessage& m) { return m.type == LogType::Warning; });
    }

private:
    std::string m_previousData = Application::persistentDataPath();
    test::TempFolder m_data;
};

TEST_F(NavMeshCacheTest, TheFirstLoadBuildsAndKeepsTheMeshTheNextReadsIt) {
    const std::vector<LogMessage> first = Load();
    EXPECT_FALSE(Said(first, LogType::Log, "Navigation mesh read from"));
    ASSERT_TRUE(std::filesystem::exists(File()));
    const std::string kept = Bytes();

    const std::vector<LogMessage> second = Load();
    EXPECT_TRUE(Said(second, LogType::Log, "Navigation mesh read from " + File().string()));
    EXPECT_FALSE(Warned(second));
    // Reading the cache must leave the file byte for byte as it was.
    EXPECT_EQ(Bytes(), kept);
}

TEST_F(NavMeshCacheTest, ChangedSceneryOrSettingsBuildTheMeshAgain) {
    static_cast<void>(Load());
    const std::string yard = Bytes();

    g_houseX = 5.0f;  // Load checks that the mesh has the house where it now stands
    const std::vector<LogMessage> moved = Load();
    EXPECT_FALSE(Said(moved, LogType::Log, "Navigation mesh read from"));
    EXPECT_FALSE(Warned(moved));
    EXPECT_NE(Bytes(), yard);
    // One more load with the house unmoved reads the file, which shows that the rebuilt mesh was
    // saved for the new scenery.
    EXPECT_TRUE(Said(Load(), LogType::Log, "Navigation mesh read from"));

    const std::string house = Bytes();
    NavMeshBuildSettings wider;
    wider.agentRadius += 0.25f;
    // Load's steps are written out here because the wider settings have to be set between making
    // the World and loading the scene.
    test::LogCapture log;
    World world;
    NavMesh::SetBuildSettings(wider);
    world.RegisterScene(1, "Yard", BuildYard);
    world.LoadSceneNow(1);
    EXPECT_FALSE(Said(log.messages(), LogType::Log, "Navigation mesh read from"));
    EXPECT_NE(Bytes(), house);
}

TEST_F(NavMeshCacheTest, ADamagedOrForeignFileIsLoggedAndBuiltAgain) {
    static_cast<void>(Load());
    const std::string good = Bytes();
    std::string flipped = good;
    // XOR with a nonzero value changes the byte whatever it was, and the middle of the file leaves
    // the leading bytes intact.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    std::string otherFormat = good;
    otherFormat[8] = static_cast<char>(otherFormat[8] + 1);  // the format number follows the magic
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each entry gets past the checks before its own: 200 bytes are long enough to be looked at as
    // a cache, and the last two keep their beginning, so only the damage is left to find.
    const Case cases[] = {
        {"empty", "", "is too short"},
        {"someone else's file", std::string(200, 'x'), "is not a navigation mesh cache"},
        {"another format", otherFormat, "is of another format"},
        {"cut short", good.substr(0, good.size() - 7), "is damaged"},
        {"a changed byte", flipped, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        const std::vector<LogMessage> log = Load();
        // The warning has to name the file and then the reason, separated by one space.
        EXPECT_TRUE(Said(log, LogType::Warning, File().string() + " " + c.reason));
        EXPECT_EQ(Bytes(), good) << "the file is replaced by the mesh built again";
    }
}

}  // namespace
}  // namespace engine
