/*
 * Starts from the level scene's game and fills it in: the layout's checkpoints, the schedules'
 * waves and the props come first, then the prize slots are built on its spawn manager.
 */
#include "content/TownScene.h"

#include "content/LevelList.h"
#include "content/LevelScene.h"
#include "content/TownLayout.h"
#include "content/TownPrizeSlots.h"
#include "content/TownProps.h"
#include "engine/core/Resources.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

void TownScene::Build() {
    Game& game = LevelScene::Build(false);
    game.checkpoints = &TownLayout::Build();
    game.spawnManager->m_characterSpawnFX = engine::Resources::Load("FX/CharacterSpawn");
    LevelList::ReadSchedules(game.spawnManager->waves);
    TownProps::Build();
    TownPrizeSlots::Build(*game.spawnManager);
}
