/*
 * Builds the lobby scene: boot and menu objects, two pages of which one starts hidden, buttons
 * that switch between them, characters and a logo that can break apart. The pieces are joined by
 * direct pointers and click listeners, so each builder returns what a later one needs. The
 * selectors need the menu controller and view, the page buttons need both pages, and the
 * characters need the logo's transform. Registration must come before building, because the logo
 * loads its effect template while it is built.
 */
#include "content/LobbyScene.h"

#include <memory>
#include <string>
#include <tuple>

#include "actors/CamLookAt.h"
#include "content/HomeKey.h"
#include "content/LobbyRig.h"
#include "content/LocomotionCorner.h"
#include "content/Looks.h"
#include "content/PointerCanvas.h"
#include "content/SceneOverlay.h"
#include "content/UiNodes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/VRPointerInputModule.h"
#include "ui/Boot.h"
#include "ui/BootCharacter.h"
#include "ui/BootSceneQuitToMenu.h"
#include "ui/BootSelector.h"
#include "ui/MainButtons.h"
#include "ui/MainMenuController.h"
#include "ui/MainMenuView.h"
#include "ui/logodestroy.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using UiNodes::ButtonNode;
using UiNodes::Label;
using UiNodes::Node;

constexpr Vector2 kSelectorSize(560.0f, 420.0f);
constexpr Vector3 kHomeTownSelector(-1.4f, 1.6f, 3.0f);
constexpr Vector3 kWoodlandsSelector(1.4f, 1.6f, 3.0f);
constexpr Vector3 kPageButtons(0.0f, 0.55f, 2.2f);
constexpr Vector3 kAboutBoard(0.0f, 1.6f, 3.0f);
constexpr Vector3 kLogo(0.0f, 3.1f, 3.6f);
// The spacing from part to part, not the width of a part: the boxes are 0.25 wide, which leaves
// gaps of 0.05.
constexpr float kLogoPartWidth = 0.3f;
constexpr Vector3 kCharacters[] = {{-3.2f, 0.0f, 4.0f}, {3.2f, 0.0f, 4.0f}, {0.0f, 0.0f, 6.0f}};

// The scene's lone objects: the boot, the lobby controller with its view, the music and the
// interface's pointer input.
struct LobbyCore {
    MainMenuController* controller = nullptr;
    MainMenuView* view = nullptr;
};

// Creates the objects that the rest of the lobby hangs on, and returns the controller and view so
// that the selectors can be wired to them.
LobbyCore BuildBoot() {
    GameObject* object = GameObject::Create("Boot");
    object->AddComponent<BootSceneQuitToMenu>();
    auto* boot = object->AddComponent<Boot>();
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetClip(engine::AudioClips::Get("Music"));
    music->SetLoop(true);
    // Keeps the music silent until it is started through the boot, which holds the source.
    music->SetPlayOnAwake(false);
    boot->_menuMusic = music;
    GameObject* menu = GameObject::Create("MainMenu");
    // Braces evaluate from left to right, so the controller is added before the view.
    LobbyCore core{menu->AddComponent<MainMenuController>(), menu->AddComponent<MainMenuView>()};
    core.controller->_view = core.view;
    boot->_menuController = core.controller;
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::VRPointerInputModule>();
    SceneOverlay::Build({events});
    HomeKey::Build();
    return core;
}

void BuildGround() {
    GameObject* ground = GameObject::Create("Ground");
    // Half the slab's thickness of 0.1 below zero, which puts its top at y = 0, where the
    // characters stand. With a depth of 30 around z = 5 it reaches from -10 to 20.
    ground->transform().SetPosition(Vector3(0.0f, -0.05f, 5.0f));
    // Static, so that building the lobby again reuses the material.
    static const auto snow = Looks::Lit("LobbySnow", Looks::kSnow);
    Looks::Show(*ground, engine::Mesh::Box(Vector3(30.0f, 0.1f, 30.0f)), snow);
    Looks::BuildLighting();
}

// A selector is a canvas that the laser enters and leaves as a whole (its picture, title and
// play button are its children), with a button that loads its scene.
BootSelector* BuildSelector(GameObject& page, MainMenuController& controller, const char* name, const Vector3& at,
                            const char* title, int scene) {
    GameObject* canvas = UiNodes::WorldCanvas(name, page, at, kSelectorSize);
    PointerCanvas::ForLobby(*canvas);
    auto* selector = canvas->AddComponent<BootSelector>();
    UiNodes::Picture(std::string(name) + "Picture", *canvas, Vector3(0.0f, 30.0f, 0.0f), Vector2(520.0f, 300.0f));
    Label("Title", *canvas, Vector3(0.0f, 170.0f, 0.0f), title, 40);
    engine::Button* play = ButtonNode("PlayButton", *canvas, Vector3(0.0f, -160.0f, 0.0f), "Play");
    // The listener outlives this call, so it captures the controller's address and a copy of the
    // scene number, not references to the parameters.
    play->onClick.AddListener(controller, [target = &controller, scene] { target->StartLevel(scene); });
    auto* trigger = canvas->AddComponent<engine::EventTrigger>();
    trigger->Entry(engine::EventTriggerType::PointerEnter)
        .AddListener(*selector, [selector](engine::PointerEventData&) { selector->OnPointerEnterEvent(); });
    trigger->Entry(engine::EventTriggerType::PointerExit)
        .AddListener(*selector, [selector](engine::PointerEventData&) { selector->OnPointerExitEvent(); });
    GameObject* sparkle = Node("SelectionFX", *canvas);
    auto* effect = sparkle->AddComponent<engine::ParticleSystem>();
    // The sparkle waits to be started; the selector gets the effect for that.
    effect->SetPlayOnAwake(false);
    selector->selectionFX = effect;
    return selector;
}

// The numbers 1 and 2 are the scenes handed to StartLevel on a click. Both selectors hang under
// one page object, so that a single switch shows or hides them together.
GameObject* BuildSelectors(const LobbyCore& core) {
    GameObject* page = GameObject::Create("PlacesPage");
    core.view->_homeTownSelector =
        BuildSelector(*page, *core.controller, "HomeTownSelector", kHomeTownSelector, "The town", 1);
    core.view->_woodlandsSelector =
        BuildSelector(*page, *core.controller, "WoodlandsSelector", kWoodlandsSelector, "Survival", 2);
    return page;
}

GameObject* BuildAboutPage() {
    GameObject* page = GameObject::Create("AboutPage");
    GameObject* board = UiNodes::WorldCanvas("AboutBoard", *page, kAboutBoard, Vector2(800.0f, 400.0f));
    Label("About", *board, Vector3(0.0f), "Throw snowballs, raise the shield, save the town.", 30);
    // Starts hidden, so the lobby opens on the places page. Its board is already built and appears
    // as soon as the page is activated.
    page->SetActive(false);
    return page;
}

void BuildPageButtons(GameObject* places, GameObject* about) {
    // The buttons stand under their own "Pages" object and not under either page; otherwise hiding
    // a page would take away the way back.
    GameObject* canvas = UiNodes::WorldCanvas("PageButtons", *GameObject::Create("Pages"), kPageButtons,
                                              Vector2(600.0f, 100.0f));
    PointerCanvas::ForLobby(*canvas);
    auto* pages = canvas->AddComponent<MainButtons>();
    pages->menuObjects = {places, about};
    for (auto [name, text, page, x] : {std::tuple("PlacesButton", "Places", places, -150.0f),
                                       std::tuple("AboutButton", "About", about, 150.0f)}) {
        engine::Button* button = ButtonNode(name, *canvas, Vector3(x, 0.0f, 0.0f), text);
        // The page is kept as a Ref and looked up at the click, while the loop's own variables are
        // gone by then.
        button->onClick.AddListener(*pages, [pages, target = engine::Ref<GameObject>(page)] { pages->SelectMenuItem(target.get()); });
    }
}

// Built once and shared as const data: the characters use the same states, and each has its own
// Animator to play them.
std::shared_ptr<const engine::AnimatorController> CharacterController() {
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        data->states = {{"Idle", {"Idle", 2.0f, true, {}}, 1.0f, ""}, {"Reaction", {"Reaction", 1.0f, false, {}}, 1.0f, "Idle"}};
        data->transitions = {{"", "Reaction", "Reaction"}};
        return data;
    }();
    return controller;
}

// The characters look up at the logo above the selectors.
void BuildCharacters(engine::Transform& logo) {
    static const auto coat = Looks::Lit("LobbyCoat", engine::Color(0.7f, 0.15f, 0.15f, 1.0f));
    GameObject* group = GameObject::Create("Characters");
    int number = 0;
    for (const Vector3& at : kCharacters) {
        // The names run from "Character0" to "Character2", in the order of kCharacters.
        GameObject* character = Node("Character" + std::to_string(number++), *group, at);
        character->AddComponent<engine::Animator>()->SetController(CharacterController());
        character->AddComponent<BootCharacter>();
        Looks::Show(*Node("Body", *character, Vector3(0.0f, 0.8f, 0.0f)), engine::Mesh::Capsule(0.3f, 1.6f), coat);
        GameObject* head = Node("Head", *character, Vector3(0.0f, 1.75f, 0.0f));
        Looks::Show(*head, engine::Mesh::Sphere(0.2f), coat);
        // Only the head gets the look-at component, so the body keeps its stance while the head
        // turns to the logo.
        head->AddComponent<CamLookAt>()->target = &logo;
    }
}

// Returns the transform as the target for the characters' heads. The effect is looked up here, so
// LobbyScene::Register must have run.
engine::Transform& BuildLogo() {
    static const auto ice = Looks::Lit("LobbyLogo", engine::Color(0.55f, 0.8f, 1.0f, 1.0f));
    GameObject* logo = GameObject::Create("Logo");
    logo->transform().SetPosition(kLogo);
    auto* breakup = logo->AddComponent<logodestroy>();
    breakup->fx = engine::Resources::Load(LobbyScene::LogoEffectPath);
    // Centres the row on the logo's origin. Five parts, for example, would span four steps of 0.3,
    // start at -0.6 and end at 0.6.
    const float left = -0.5f * kLogoPartWidth * static_cast<float>(LobbyScene::LogoParts - 1);
    for (int i = 0; i < LobbyScene::LogoParts; ++i) {
        GameObject* part = Node("LogoPart" + std::to_string(i), *logo, Vector3(left + kLogoPartWidth * i, 0.0f, 0.0f));
        Looks::Show(*part, engine::Mesh::Box(Vector3(0.25f, 0.4f, 0.1f)), ice);
        // Collected from left to right, the order in which the logo holds its parts.
        breakup->goList.emplace_back(part);
    }
    return logo->transform();
}

// A puff of snow where a logo part broke away; the logo removes it after two seconds.
void LogoEffect(GameObject& root) {
    auto* puff = root.AddComponent<engine::ParticleSystem>();
    puff->SetLoop(false);
    puff->SetDuration(0.5f);
    puff->SetStartLifetime(0.8f);
    // No steady stream: the whole puff is the burst of 20 particles at time 0. They live for 0.8
    // seconds, so they are gone before the logo removes the object.
    puff->SetEmissionRate(0.0f);
    puff->SetBursts({{0.0f, 20}});
}

}  // namespace

// Also registers the rig, which is found under Boot::RigPath and is not built by Build.
void LobbyScene::Register() {
    LobbyRig::Register();
    engine::Resources::Register(LogoEffectPath, LogoEffect);
}

// The inner calls run first: the about page exists before its button is wired, and the logo before
// the characters that look at it.
void LobbyScene::Build() {
    const LobbyCore core = BuildBoot();
    BuildGround();
    GameObject* places = BuildSelectors(core);
    BuildPageButtons(places, BuildAboutPage());
    BuildCharacters(BuildLogo());
    LocomotionCorner::Build();
}
