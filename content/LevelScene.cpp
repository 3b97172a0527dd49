/*
 * Assembles the objects shared by the level scenes around one Game component and stores them in
 * its fields. Templates are fetched by path as the scene is built, so the content's registration,
 * the player rig's included, has to come first. The spawner is made before the interface because
 * the interface is laid out from the spawner's waves. The start panel comes after the services and
 * input modules, when the hub it receives has those fields set.
 */
#include "content/LevelScene.h"

#include "actors/AudioManager.h"
#include "content/FireworksTemplates.h"
#include "content/LevelInterface.h"
#include "content/LevelList.h"
#include "content/Looks.h"
#include "content/PickupTemplates.h"
#include "content/PlayerRigs.h"
#include "content/SceneOverlay.h"
#include "content/SoundTemplates.h"
#include "content/StartPanel.h"
#include "content/TownProps.h"
#include "engine/core/Resources.h"
#include "engine/sdk/ads/Billboards.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VRPointerInputModule.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlaymodeController.h"
#include "services/AdsService.h"
#include "services/BillboardService.h"
#include "ui/GUIManager.h"

namespace {

// Spawned enemies and snowballs get separate parent objects at the scene's root. Reading the
// levels can throw ContentError, which passes through and ends the scene's building.
SpawnManager& BuildSpawner() {
    engine::GameObject* object = engine::GameObject::Create("SpawnManager");
    auto* spawner = object->AddComponent<SpawnManager>();
    spawner->spawnParentEnemies = &engine::GameObject::Create("Enemies")->transform();
    spawner->spawnParentSnowballs = &engine::GameObject::Create("Snowballs")->transform();
    // Brings the designed values only; the schedules stay empty until LevelList::ReadSchedules
    // runs.
    spawner->waves = LevelList::Read();
    spawner->m_scoresSmallPrefab = engine::Resources::Load("Presents/Small");
    spawner->m_scoresMediumPrefab = engine::Resources::Load("Presents/Medium");
    spawner->m_scoresBigPrefab = engine::Resources::Load("Presents/Big");
    spawner->m_pickupPrefabList = PickupTemplates::Pickups();
    spawner->m_superPickupPrefabList = PickupTemplates::Rewards();
    spawner->m_hat = engine::Resources::Load(TownProps::MenuHatPath);
    spawner->m_fireworks = engine::Resources::Load(FireworksTemplates::LevelPath);
    return *spawner;
}

// The interface's pointer input: the VR pointer first, so that it is the live module unless the
// phone's play modes switch it off for touch.
engine::GameObject& BuildInputModules(Game& game) {
    engine::GameObject* object = engine::GameObject::Create("EventSystem");
    object->AddComponent<engine::EventSystem>();
    game._pointerInputModule = object->AddComponent<engine::VRPointerInputModule>();
    game._standaloneInputModule = object->AddComponent<engine::StandaloneInputModule>();
    return *object;
}

// The static keeps one material for the whole run, so later scenes share it. A change made to it
// through one hub's freezeMaterial would show wherever it is used.
std::shared_ptr<engine::Material> FreezeMaterial() {
    static const auto ice = [] {
        auto material = std::make_shared<engine::Material>(nullptr);
        material->SetName("Frozen");
        material->SetColor(engine::Color(0.7f, 0.9f, 1.0f, 0.8f));
        return material;
    }();
    return ice;
}

// Both boards are children of the service's object and mirror each other across the middle, at x
// -9 and 9.
BillboardService& BuildBillboards() {
    auto* service = engine::GameObject::Create("Billboards")->AddComponent<BillboardService>();
    // Two boards by the edge of the square.
    for (const engine::Vector3& position : {engine::Vector3(-9.0f, 2.5f, 14.0f), engine::Vector3(9.0f, 2.5f, 14.0f)}) {
        engine::GameObject* board = engine::GameObject::Create("BillboardAd", &service->transform());
        board->transform().SetPosition(position);
        board->AddComponent<engine::sdk::Billboards>();
    }
    return *service;
}

}  // namespace

// Returns the hub with its scene fields wired. The survival flag reaches the hub and the
// interface, but the spawner gets the same level list either way.
Game& LevelScene::Build(bool survivalMode) {
    engine::GameObject* hubObject = engine::GameObject::Create("Game");
    auto* game = hubObject->AddComponent<Game>();
    game->survivalMode = survivalMode;
    // Taken from the rig registered at this moment; registering another one later would not change
    // the flag.
    game->_isCardBoard = PlayerRigs::Registered() == PlayerRigs::Kind::Phone;
    game->m_snowball = engine::Resources::Load("Snowballs/PlayerSnowball");
    game->freezeFX = engine::Resources::Load("FX/Freeze");
    game->iceshatterFX = engine::Resources::Load("FX/IceShatter");
    game->freezeMaterial = FreezeMaterial();
    game->m_blizzard = engine::Resources::Load("PowerUps/Blizzard");
    game->m_lightning = engine::Resources::Load("PowerUps/Lightning");
    game->m_doggie = engine::Resources::Load("PowerUps/Doggie");
    game->fireworks = engine::Resources::Load(FireworksTemplates::LevelPath);
    // The menu's Santa waits for the player in both scenes; a level or survival start sends it off.
    game->badSantaMenu = engine::Resources::Load(TownProps::MenuSantaPath);
    // The template is set just above, so it is in place whenever the invoked method runs.
    game->Invoke("SpawnBadSantaMenu", 0.0f);
    game->spawnManager = &BuildSpawner();
    // Needs the filled wave list from the line above: the map gets one entry per wave, and
    // isBossLevel marks the Santa ones.
    game->guiManager = &LevelInterface::Build(survivalMode, game->spawnManager->waves);
    engine::GameObject* audioObject = engine::GameObject::Create("AudioManager");
    game->audioManager = audioObject->AddComponent<AudioManager>();
    SoundTemplates::Wire(*game->audioManager);
    auto* ads = engine::GameObject::Create("AdsService")->AddComponent<AdsService>();
    ads->SetProvider(AdsProviderType::OmniVirt);
    game->adsService = ads;
    game->billboardService = &BuildBillboards();
    game->_playModeController = engine::GameObject::Create("PlaymodeController")->AddComponent<PlaymodeController>();
    // Building the argument also sets the hub's two input module fields, so they are ready before
    // StartPanel::Build receives the hub.
    SceneOverlay::Build({&BuildInputModules(*game)});
    StartPanel::Build(*game);
    Looks::BuildLighting();
    return *game;
}
