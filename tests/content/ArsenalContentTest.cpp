/*
 * Loads the scene with the town's levels and checks how its sounds and pickups are wired. The
 * fixture points the data folder at a place of its own, registers the content, loads the scene and
 * steps once, so the tests can reach the managers through the game's global instance. They then
 * instantiate the templates those managers hold and inspect the copies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "actors/AudioManager.h"
#include "actors/Pickup.h"
#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

namespace {

class ArsenalContent : public ::testing::Test {
protected:
    ArsenalContent() {
        // The process id keeps test processes that run at the same time out of each other's saved
        // data.
        engine::Application::SetPersistentDataPath(
            (std::filesystem::temp_directory_path() / ("snowfight-arsenal-" + std::to_string(::getpid()))).string());
        // Must follow the change of folder, so that preferences read from an earlier folder do not
        // carry over into this test.
        engine::PlayerPrefs::Reload();
        Content::Register(world);
        world.LoadSceneNow(1);
        world.Step(1.0f / 60.0f);
    }
    engine::World world;
};

// Every sound of the service, the music and the ambience play a clip of their own.
TEST_F(ArsenalContent, EverySoundHasAClipOfItsOwn) {
    AudioManager& audio = *Game::instance->audioManager;
    const std::vector<const engine::Template*> sounds{
        audio.stingerWave,    audio.hitGlove,      audio.hitEnemy,       audio.hitShield,    audio.snowgunFire,
        audio.snowgunEmpty,   audio.icegunFire,    audio.ammoNew,        audio.pickupSpawn,  audio.pickupShield,
        audio.pickupBlizzard, audio.pickupHeart,   audio.applause,       audio.playerThrow,  audio.gameOver,
        audio.tickingClock,   audio.checkpointMove, audio.checkpointUnlock, audio.uiButton1};
    // A set keeps one entry per name, so two sounds sharing a clip make it smaller than the number
    // of sounds.
    std::set<std::string> clips;
    for (const engine::Template* sound : sounds) {
        // Stops the test at the first missing template, since the next line dereferences it.
        ASSERT_NE(sound, nullptr);
        const auto* source = engine::Instantiate(*sound)->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(source && source->clip()) << sound->name;
        clips.insert(source->clip()->name());
    }
    ASSERT_TRUE(audio.music && audio.music->clip() && audio.bossMusicClip && audio.ambience);
    clips.insert(audio.music->clip()->name());
    clips.insert(audio.bossMusicClip->name());
    clips.insert(audio.ambience->GetComponent<engine::AudioSource>()->clip()->name());
    // The 19 listed sounds plus the music, the boss music and the ambience must give 22 different
    // names; one shared clip would leave 21.
    EXPECT_EQ(clips.size(), sounds.size() + 3);
}

// The spawner's pickup templates come in the order of its kinds; only the reward wheel's carry
// "Super" in their names.
TEST_F(ArsenalContent, PickupTemplatesFollowTheKindOrderAndOnlyRewardsAreSuper) {
    using Type = Pickup::PickupType;
    const SpawnManager& spawner = *Game::instance->spawnManager;
    // The position in this list is the index expected in the spawner's list: Heart is at 1 and
    // Lightning at 11. Moving a template in the content without moving its kind breaks the match.
    const std::vector<Type> kinds{Type::Snowgun,    Type::Heart,  Type::Shield, Type::Blizzard,
                                  Type::SuperHeart, Type::DoubleSnowgun, Type::Icegun, Type::Doggie,
                                  Type::Slomo,      Type::Traitor, Type::Rocketgun, Type::Lightning};
    ASSERT_GE(spawner.m_pickupPrefabList.size(), kinds.size());
    for (std::size_t kind = 0; kind < spawner.m_pickupPrefabList.size(); ++kind) {
        const Pickup* pickup = engine::Instantiate<Pickup>(*spawner.m_pickupPrefabList[kind]);
        ASSERT_NE(pickup, nullptr);
        // The spawner may hold more templates than the 12 kinds listed; the extra ones are checked
        // for their name only.
        if (kind < kinds.size()) {
            EXPECT_EQ(pickup->m_pickupType, kinds[kind]) << kind;
        }
        // This holds for index 4 too: its kind is SuperHeart, yet the object's name must not
        // contain "Super".
        EXPECT_EQ(pickup->gameObject().name().find("Super"), std::string::npos);
    }
    ASSERT_FALSE(spawner.m_superPickupPrefabList.empty());
    for (const engine::Template* reward : spawner.m_superPickupPrefabList) {
        EXPECT_NE(engine::Instantiate(*reward)->name().find("Super"), std::string::npos);
    }
    // Without a child under each of these parents there would be no slot position to choose from.
    for (const auto& slots : {spawner.m_scoresSpawnPositions, spawner.m_pickupSpawnPositions}) {
        ASSERT_TRUE(slots);
        EXPECT_GT(slots->childCount(), 0);
    }
    EXPECT_TRUE(spawner.m_controlledPickupSpawnPos && spawner.m_superPickupSpawnPosition && spawner.m_superPickupSpawnPosition2);
}

}  // namespace
