/*
 * Fills the engine's resource registry with builder functions under path names, then gives the
 * world a build function for each of three scene numbers. Builders load other templates by path
 * while they run, so this registration has to be finished before the first scene or template is
 * built.
 */
#include "content/Content.h"

#include "content/EnemyTemplates.h"
#include "content/FireworksTemplates.h"
#include "content/GunTemplates.h"
#include "content/LobbyScene.h"
#include "content/PickupTemplates.h"
#include "content/PlayerRigs.h"
#include "content/SnowballTemplates.h"
#include "content/SoundTemplates.h"
#include "content/SpritePictures.h"
#include "content/SurvivalScene.h"
#include "content/TownProps.h"
#include "content/TownScene.h"
#include "engine/core/World.h"

void Content::Register(engine::World& world) {
    SnowballTemplates::Register();
    SoundTemplates::Register();
    SpritePictures::Register();
    GunTemplates::Register();
    PickupTemplates::Register();
    TownProps::Register();
    FireworksTemplates::Register();
    PlayerRigs::Register();
    EnemyTemplates::Register();
    LobbyScene::Register();
    world.RegisterScene(0, "Lobby", LobbyScene::Build);
    world.RegisterScene(1, "Town", TownScene::Build);
    world.RegisterScene(2, "Survival", SurvivalScene::Build);
}
