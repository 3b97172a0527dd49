/*
 * Builds the whole interface of a level scene in code: menu board, heads-up board, truck and quit
 * board, plus the survival panel or the reward wheel's spin. Each builder hangs its nodes under
 * one root and stores references to them in the root's GUIManager, which is the state they all
 * share. Clicks mostly look the hub up when they happen, so the screens can be built before a hub
 * knows this interface. Pop-ups, messages and checkpoint buttons are registered as templates
 * instead, and registration has to come before the loads that fetch them.
 */
#include "content/LevelInterface.h"

#include <functional>
#include <memory>
#include <string>

#include "actors/LookAtPlayer.h"
#include "content/GridLayout.h"
#include "content/PointerCanvas.h"
#include "content/SettingsButtons.h"
#include "content/UiNodes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "ui/AdButton.h"
#include "ui/CheckpointButton.h"
#include "ui/GUIManager.h"
#include "ui/HUDPopup.h"
#include "ui/Leaderboard.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LevelMapItem.h"
#include "ui/Localization.h"
#include "ui/LocalizeText.h"
#include "ui/MoveCanvas.h"
#include "ui/PopulateCheckpoints.h"
#include "ui/QuitToMenuPopup.h"
#include "ui/RewardWheel.h"
#include "ui/SuperMessage.h"
#include "ui/SurvivalInfoText.h"
#include "ui/TweenPosition.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kPixel = UiNodes::kPixel;
// The menu board stands 2.5 m in front of the rig's start at eye height, the heads-up board
// higher and further, clear of the board.
constexpr Vector3 kBoardPosition(0.0f, 1.6f, 2.5f);
constexpr Vector3 kHudBoardPosition(0.0f, 2.9f, 6.0f);
// The truck stands 0.3 m behind the plane of the menu board.
constexpr Vector3 kTruckPosition(0.0f, 0.0f, 2.8f);
// Pop-ups open 0.5 m nearer to the player than the menu board, so they stand in front of it.
constexpr Vector3 kPopupPosition(0.0f, 1.6f, 2.0f);
constexpr float kEyeHeight = 1.6f;
// Used twice with opposite signs: the quit board's root goes down by this much and its canvas
// comes up by it again, so only the 0.4 m above the ground remains.
constexpr float kQuitBoardDrop = 1.1f;
// From the board's root: 0.4 m above the ground and 0.5 m ahead, 23 degrees from straight down
// as seen from the eye.
constexpr Vector3 kQuitBoardAt(0.0f, kQuitBoardDrop + 0.4f, 0.5f);
// In canvas units. It has to stay narrower than the screen spacing: 800 against 900 leaves a gap
// of 100 between neighbouring screens on the scroll root.
constexpr Vector2 kBoardSize(800.0f, 600.0f);
// Screens stand side by side on the scroll root; scrolling brings one to the board's centre.
constexpr float kScreenSpacing = 900.0f;
// Must match the list of names in BuildTownScreens, whose order gives each screen the number that
// SwitchState and the uiStates indices use.
constexpr int kTownScreens = 8;
constexpr int kSurvivalScreens = 5;
constexpr float kTruckDrive = 2.0f;

using UiNodes::ButtonNode;
using UiNodes::KeyButton;
using UiNodes::Label;
using UiNodes::Node;
using UiNodes::Picture;
using UiNodes::Rect;
using UiNodes::WorldCanvas;

// The label (a button's, or the text itself) shows the text of the key the builder wrote; most
// are built on screens not yet shown, so the label is looked for among hidden objects too.
template <class Element>
Element* Localized(Element* element) {
    auto* label = element->template GetComponentInChildren<engine::Text>(true);
    // Without a text below it the element is returned unchanged. The word template is needed here
    // because the element's type depends on the template parameter.
    if (label) label->gameObject().template AddComponent<LocalizeText>();
    return element;
}

// A fixed label of the interface: the builder writes its key, the label shows the key's text.
engine::Text* KeyLabel(const std::string& name, GameObject& parent, const Vector3& at, const std::string& key,
                       int fontSize = 32) {
    return Localized(Label(name, parent, at, key, fontSize));
}

// The number is both the screen's place and its index: screen 4 stands at x = 3600, so the scroll
// root has to move to -3600 to centre it. Only screen 0 starts active.
GameObject* Screen(const std::string& name, engine::RectTransform& scrollRoot, int number) {
    GameObject* screen = Node(name, scrollRoot.gameObject(), Vector3(number * kScreenSpacing, 0.0f, 0.0f));
    Rect(*screen, kBoardSize);
    screen->SetActive(number == 0);
    return screen;
}

// The controller is made on the first call and shared by later ones, which is why it is handed out
// as const. The two driving states take their length from kTruckDrive and name the resting state
// that goes with them: Waiting for Enter, Parked for Away.
std::shared_ptr<const engine::AnimatorController> TruckController() {
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        data->states = {
            {"Parked", {"Parked", 1.0f, true, {}}, 1.0f, ""},
            {"Enter", {"Enter", kTruckDrive, false, {}}, 1.0f, "Waiting"},
            {"Waiting", {"Waiting", 1.0f, true, {}}, 1.0f, ""},
            {"Away", {"Away", kTruckDrive, false, {}}, 1.0f, "Parked"},
        };
        data->transitions = {{"", "Enter", "Enter"}, {"", "Away", "Away"}};
        data->ikPass = false;
        return data;
    }();
    return controller;
}

// --- templates ------------------------------------------------------------------------------------

// The tweens sit on the text, not on the root: the root is placed at each message's point,
// while the rise is an offset from the text's resting place inside it.
void BuildSuperMessage(GameObject& root) {
    // The component is added before its parts exist and gets them one by one, so its references
    // are complete only when this builder has run to its end.
    auto* message = root.AddComponent<SuperMessage>();
    root.AddComponent<LookAtPlayer>();
    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetClip(engine::AudioClips::Get("Click"));
    sound->SetPlayOnAwake(false);
    // Fully spatial, so the click is heard from the point where the message appears.
    sound->SetSpatialBlend(1.0f);
    message->audioSource = sound;

    GameObject* text = WorldCanvas("Text", root, Vector3(0.0f), Vector2(400.0f, 80.0f));
    // At 0.01 per unit the canvas of 400 by 80 measures 4 m by 0.8 m. This is also the size at
    // which the growing tween ends, so change both together.
    text->transform().SetLocalScale(Vector3(0.01f));
    // The root turns to face the player, but a canvas reads from behind its face: turned back,
    // the text reads left to right instead of mirrored.
    text->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    auto* mesh = text->AddComponent<engine::RichText>();
    mesh->SetFontSize(36.0f);
    message->textMesh = mesh;
    // The rise lasts exactly as long as a message is meant to stay, so the text is still moving
    // when its time is up. Both tweens follow the game's time scale and slow down or stop with it.
    auto* rise = text->AddComponent<TweenPosition>();
    rise->to = Vector3(0.0f, 0.6f, 0.0f);
    rise->duration = GUIManager::kSuperMessageSeconds;
    rise->ignoreTimeScale = false;
    message->positionTween = rise;
    // Grows from half to full size in the first 0.3 s, while the rise is still under way.
    auto* grow = text->AddComponent<engine::TweenScale>();
    grow->from = Vector3(0.005f);
    grow->to = Vector3(0.01f);
    grow->duration = 0.3f;
    grow->ignoreTimeScale = false;
    message->scaleTween = grow;
}

// The pop-up's own object is the root, so that it grows and shrinks and goes as a whole.
void BuildTutorialPopup(GameObject& root) {
    root.transform().SetLocalPosition(kPopupPosition);
    auto* popup = root.AddComponent<HUDPopup>();
    GameObject* canvas = WorldCanvas("PopupCanvas", root, Vector3(0.0f), Vector2(600.0f, 400.0f));
    PointerCanvas::ForLevel(*canvas);
    popup->message = Label("Message", *canvas, Vector3(0.0f, 110.0f, 0.0f), "", 30);
    popup->tutorialImage = Picture("TutorialImage", *canvas, Vector3(0.0f, -10.0f, 0.0f), Vector2(300.0f, 160.0f));
    popup->buttonConfirm = KeyButton("Confirm", *canvas, Vector3(0.0f, -140.0f, 0.0f), "Popup-Confirm-Key");
    // The pop-up is captured as a plain pointer. That holds because its component sits on the root
    // and the button hangs below the same root, so they are destroyed together.
    popup->buttonConfirm->onClick.AddListener(*popup, [popup] { popup->ClickedConfirm(); });
}

// Shared by both quit templates. The component goes on the root, while the canvas with the
// question and its two buttons stands at the given offset from it.
void BuildQuitQuestion(GameObject& root, const Vector3& at) {
    auto* popup = root.AddComponent<QuitToMenuPopup>();
    GameObject* canvas = WorldCanvas("QuitCanvas", root, at, Vector2(500.0f, 300.0f));
    PointerCanvas::ForLevel(*canvas);
    KeyLabel("Question", *canvas, Vector3(0.0f, 60.0f, 0.0f), "Quit-Question-Key", 32);
    KeyButton("Yes", *canvas, Vector3(-130.0f, -60.0f, 0.0f), "Yes-Key")
        ->onClick.AddListener(*popup, [popup] { popup->ButtonOk_Click(); });
    KeyButton("No", *canvas, Vector3(130.0f, -60.0f, 0.0f), "No-Key")
        ->onClick.AddListener(*popup, [popup] { popup->ButtonCancel_Click(); });
}

void BuildQuitPopup(GameObject& root) {
    // Here the root itself carries the distance to the player and the question sits at its origin.
    // The survival template does the reverse, because its root is moved to a checkpoint and an
    // offset on the root would be lost.
    root.transform().SetLocalPosition(kPopupPosition);
    BuildQuitQuestion(root, Vector3(0.0f));
}

// The survival pop-up is placed at the current checkpoint: its content stands before it.
void BuildQuitPopupSurvival(GameObject& root) { BuildQuitQuestion(root, kPopupPosition); }

// The quit board lies where the gaze falls when the player looks down past the quit check's
// threshold, tilted to face the eye. Its root stands 1.1 m below the player's place, where the
// survival flow also puts it at each checkpoint.
GameObject& BuildQuitBoard(GUIManager& gui, GameObject& parent) {
    GameObject* board = Node("QuitToMenu", parent, Vector3(0.0f, -kQuitBoardDrop, 0.0f));
    // The eye in the coordinates of the board's root: the root lies 1.1 m down, so an eye at 1.6 m
    // is at 2.7 m here. The canvas is at 1.5 m, hence 1.2 m below the eye and 0.5 m ahead.
    const Vector3 eye(0.0f, kQuitBoardDrop + kEyeHeight, 0.0f);
    GameObject* canvas = WorldCanvas("QuitBoardCanvas", *board, kQuitBoardAt, Vector2(300.0f, 100.0f));
    // The canvas's forward points away from the eye, along the gaze, because a canvas is read from
    // behind its face. The 0.5 m ahead also keeps the direction off the vertical, where a look
    // rotation has no defined sideways turn.
    canvas->transform().SetLocalRotation(engine::Quat::LookRotation(glm::normalize(kQuitBoardAt - eye)));
    PointerCanvas::ForLevel(*canvas);
    KeyButton("Quit", *canvas, Vector3(0.0f), "Quit-Key")
        ->onClick.AddListener(gui, [&gui] { gui.ShowQuitToMenuPopup(); });
    // Built hidden. The text lookup in Localized includes hidden objects, but the button above is
    // finished before this point anyway.
    board->SetActive(false);
    return *board;
}

// --- the town's screens ---------------------------------------------------------------------------

// The hub's interface as it is when a pointer event arrives.
GUIManager* HubInterface() {
    // Looked up again on each call, so a pointer event never works with an interface remembered
    // from an earlier moment. Gives null when there is no hub or the hub has no interface, and
    // callers have to check for that.
    Game* game = Game::instance.get();
    return game ? game->guiManager.get() : nullptr;
}

// A click that reaches the hub or its interface as they are when the button is pressed.
void OnClick(engine::Button& button, std::function<void(Game&, GUIManager&)> action) {
    // The action is moved into the listener and kept there as long as the listener is. A press
    // while the hub or its interface is missing does nothing, so actions can take both as
    // references without checking.
    button.onClick.AddListener(button, [action = std::move(action)] {
        Game* game = Game::instance.get();
        if (game && game->guiManager) action(*game, *game->guiManager);
    });
}

// A level's number, lock, frame and the three star ratings (one shows at a time).
LevelMapItem& LevelBadge(GameObject& node, int fontSize) {
    auto* item = node.AddComponent<LevelMapItem>();
    // The map passes in a button's node, which may already carry an image, while the pre-level and
    // post-level screens pass a bare node. An existing image becomes the frame, so that a node
    // does not end up with two.
    item->frame = node.GetComponent<engine::Image>();
    if (!item->frame) item->frame = node.AddComponent<engine::Image>();
    item->frame->SetSprite("LevelFrame");
    Rect(node, Vector2(100.0f, 80.0f));
    item->levelNumberText = Label("Number", node, Vector3(0.0f, 8.0f, 0.0f), "1", fontSize);
    item->locked = &Picture("Lock", node, Vector3(0.0f, 8.0f, 0.0f), Vector2(40.0f, 40.0f))->gameObject();
    item->locked->SetActive(false);
    GameObject* stars = Node("Stars", node, Vector3(0.0f, -28.0f, 0.0f));
    // Builds one group per rating, all hidden, and appends them in order, so the group for a
    // rating is found at index rating - 1.
    for (int rating = 1; rating <= 3; ++rating) {
        GameObject* visual = Node("Stars" + std::to_string(rating), *stars);
        for (int star = 0; star < rating; ++star) {
            // Centres the group for any rating, 22 units from star to star: one star sits at 0,
            // two at -11 and 11, three at -22, 0 and 22.
            Picture("Star", *visual, Vector3((star - (rating - 1) * 0.5f) * 22.0f, 0.0f, 0.0f), Vector2(20.0f, 20.0f));
        }
        visual->SetActive(false);
        item->stars.emplace_back(visual);
    }
    return *item;
}

void BuildLevelMap(GUIManager& gui, GameObject& screen, int levelCount) {
    KeyLabel("Title", screen, Vector3(0.0f, 250.0f, 0.0f), "Map-Title-Key", 40);
    KeyLabel("TotalScoreLabel", screen, Vector3(-200.0f, 215.0f, 0.0f), "Map-TotalScore-Key", 22);
    gui.mapTotalScore = Label("TotalScore", screen, Vector3(-200.0f, 185.0f, 0.0f), "0");
    KeyLabel("TotalStarsLabel", screen, Vector3(200.0f, 215.0f, 0.0f), "Map-TotalStars-Key", 22);
    gui.totalStarsAmount = Label("TotalStars", screen, Vector3(200.0f, 185.0f, 0.0f), "0");
    GameObject* entries = Node("Entries", screen);
    constexpr int kColumns = 6;
    for (int level = 0; level < levelCount; ++level) {
        // Fills rows from the left and goes down: level index 7 is column 1 of row 1 and lands at
        // (-180, 30). Four rows, 24 levels, reach down to y = -150, which keeps them above the two
        // buttons at -262; more levels need a tighter grid.
        const Vector3 at(-300.0f + (level % kColumns) * 120.0f, 120.0f - (level / kColumns) * 90.0f, 0.0f);
        engine::Button* button = ButtonNode("Level " + std::to_string(level + 1), *entries, at, "");
        // The badge brings its own number, so the button's empty label goes. This has to happen
        // before LevelBadge runs, or the search could find the new number text instead.
        if (auto* blank = button->GetComponentInChildren<engine::Text>(true)) engine::Destroy(&blank->gameObject());
        LevelMapItem& item = LevelBadge(button->gameObject(), 28);
        // The reference is checked at the click, so a badge that has been destroyed by then is
        // skipped.
        button->onClick.AddListener(item, [target = engine::Ref<LevelMapItem>(&item)] {
            if (target) target->SetLevelNumber();
        });
        // Entries are added in level order, one per level. The second Build overload relies on
        // this when it uses the level's index to find the badge.
        gui.levelMapList.emplace_back(&item);
    }
    gui.santaUnlockAmount = LevelInterface::kSantaUnlockStars;
    OnClick(*KeyButton("Lobby", screen, Vector3(-260.0f, -262.0f, 0.0f), "Lobby-Key"),
            [](Game& game, GUIManager&) { game.QuitToMainMenu(); });
    OnClick(*KeyButton("QuitGame", screen, Vector3(260.0f, -262.0f, 0.0f), "Quit-Game-Key"),
            [](Game& game, GUIManager&) { game.QuitGame(); });
}

// The wheel-spin button stands at "WheelButton": the reward wheel's entry on this screen.
void BuildWheelButton(GUIManager& gui, GameObject& screen) {
    GameObject* wheel = Node("WheelButton", screen, Vector3(0.0f, -120.0f, 0.0f));
    // AdButton and GUIManager share this node: the first gets the image, the button and its two
    // states, the second gets the variants inside the available state.
    auto* adButton = wheel->AddComponent<AdButton>();
    adButton->_image = wheel->AddComponent<engine::Image>();
    Rect(*wheel, Vector2(260.0f, 70.0f));
    adButton->_button = wheel->AddComponent<engine::Button>();
    adButton->_defaultState = Node("Available", *wheel);
    gui.wheelButtonAds = &KeyLabel("WithAd", *adButton->_defaultState, Vector3(0.0f), "Wheel-WatchAd-Key", 28)->gameObject();
    gui.wheelButtonWithSpins = Node("WithSpins", *adButton->_defaultState);
    KeyLabel("Spin", *gui.wheelButtonWithSpins, Vector3(-30.0f, 0.0f, 0.0f), "Wheel-Spin-Key", 28);
    gui.wheelButtonSpinsLeft = Label("SpinsLeft", *gui.wheelButtonWithSpins, Vector3(150.0f, 0.0f, 0.0f), "0", 24);
    // Two labels show this same key. The one in the middle of the button belongs to AdButton, the
    // smaller one 40 units lower to GUIManager.
    adButton->_notAvailableText = KeyLabel("NotAvailableText", *wheel, Vector3(0.0f), "Wheel-NoSpins-Key", 28);
    gui.wheelButtonNotAvailable = &KeyLabel("NotAvailable", *wheel, Vector3(0.0f, -40.0f, 0.0f), "Wheel-NoSpins-Key", 20)
                                       ->gameObject();
    // Both variants lie inside the available state and start hidden, so showing that state alone
    // shows no label until one variant is switched on too.
    gui.wheelButtonAds->SetActive(false);
    gui.wheelButtonWithSpins->SetActive(false);
    // BuildRewardWheelSpin reads this field to attach the spin, so the menu board has to be built
    // before it.
    gui.bigAdButton = adButton;
}

void BuildPreLevel(GUIManager& gui, GameObject& screen) {
    KeyLabel("LevelLabel", screen, Vector3(-60.0f, 240.0f, 0.0f), "Pre-Level-Key", 40);
    gui.preSelectedLevel = Label("SelectedLevel", screen, Vector3(60.0f, 240.0f, 0.0f), "1", 40);
    gui.preLevelInfo = Label("LevelInfo", screen, Vector3(0.0f, 180.0f, 0.0f), "");
    // The same badge as on the map, but on a bare node: it only displays the chosen level and
    // cannot be clicked.
    gui.preLevelMapItem = &LevelBadge(*Node("LevelBadge", screen, Vector3(0.0f, 60.0f, 0.0f)), 40);
    BuildWheelButton(gui, screen);
    OnClick(*KeyButton("Play", screen, Vector3(0.0f, -230.0f, 0.0f), "Play-Key"),
            [](Game& game, GUIManager&) { game.InitLevel(); });
    // State 0 is the level map, the first name in BuildTownScreens.
    OnClick(*KeyButton("Map", screen, Vector3(-280.0f, -230.0f, 0.0f), "Map-Key"),
            [](Game&, GUIManager& gui) { gui.SwitchState(0); });
}

void BuildPostLevel(GUIManager& gui, GameObject& screen) {
    KeyLabel("Title", screen, Vector3(0.0f, 260.0f, 0.0f), "Post-Title-Key", 40);
    KeyLabel("LevelLabel", screen, Vector3(220.0f, 260.0f, 0.0f), "Pre-Level-Key", 40);
    gui.postSelectedLevel = Label("SelectedLevel", screen, Vector3(320.0f, 260.0f, 0.0f), "1", 40);
    gui.postLevelMapItem = &LevelBadge(*Node("LevelBadge", screen, Vector3(-300.0f, 250.0f, 0.0f)), 32);
    struct Row {
        const char* name;
        const char* key;
        // Pointers to members let one loop fill all eight fields. A new row needs only its two
        // fields in GUIManager and a line in the table, though it also pushes the total 45 units
        // down.
        engine::Ref<engine::Text> GUIManager::*amount;
        engine::Ref<engine::Text> GUIManager::*score;
    };
    const Row rows[] = {
        {"Time", "Post-Time-Key", &GUIManager::postLevelTime, &GUIManager::postLevelTimeScore},
        {"Accuracy", "Post-Accuracy-Key", &GUIManager::postLevelAccuracy, &GUIManager::postLevelAccuracyScore},
        {"Parcels", "Post-Parcels-Key", &GUIManager::postLevelParcels, &GUIManager::postLevelParcelsScore},
        {"Kids", "Post-Kids-Key", &GUIManager::postLevelKidsAmount, &GUIManager::postLevelKidsScore},
    };
    float y = 190.0f;
    for (const Row& row : rows) {
        KeyLabel(std::string(row.name) + "Label", screen, Vector3(-280.0f, y, 0.0f), row.key);
        gui.*row.amount = Label(std::string(row.name) + "Amount", screen, Vector3(-40.0f, y, 0.0f), "0");
        gui.*row.score = Label(std::string(row.name) + "Score", screen, Vector3(220.0f, y, 0.0f), "0");
        // Has to follow the two assignments above, since the list takes the references as they are
        // now. The order is amount then score for each row from the top, with the total last, nine
        // texts in all.
        gui.postTextList.push_back(gui.*row.amount);
        gui.postTextList.push_back(gui.*row.score);
        y -= 45.0f;
    }
    // After four rows y has gone from 190 down to 10, so the total stands directly below the last
    // row without a position of its own.
    KeyLabel("TotalLabel", screen, Vector3(-280.0f, y, 0.0f), "Post-Total-Key", 40);
    gui.postLevelScore = Label("Score", screen, Vector3(220.0f, y, 0.0f), "0", 40);
    gui.postTextList.push_back(gui.postLevelScore);
    gui.postStarsRoot = Node("Stars", screen, Vector3(0.0f, -120.0f, 0.0f));
    for (int star = 0; star < 3; ++star) {
        Picture("Star", *gui.postStarsRoot, Vector3((star - 1) * 90.0f, 0.0f, 0.0f), Vector2(80.0f, 80.0f));
    }
    // Runs from 0 to 1 over a time of 1 with a soft start and end, so the time passed in has to be
    // a fraction of the animation's length.
    gui.postStarsCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The effect hangs on the same root as the stars, so that root has a fourth child that is not
    // a star. It waits to be started instead of playing when the screen first appears.
    gui.postStarsFX = Node("StarsFX", *gui.postStarsRoot)->AddComponent<engine::ParticleSystem>();
    gui.postStarsFX->SetPlayOnAwake(false);
    gui.postLevelNewHighScore =
        &KeyLabel("NewHighScore", screen, Vector3(280.0f, -120.0f, 0.0f), "Post-NewBest-Key")->gameObject();
    gui.postLevelNewHighScore->SetActive(false);
    KeyLabel("ReachLabel", screen, Vector3(-120.0f, -185.0f, 0.0f), "Post-Reach-Key", 22);
    gui.postLevelReachScore = Label("ReachScore", screen, Vector3(160.0f, -185.0f, 0.0f), "", 22);
    gui.postSantaLock = Node("SantaLock", screen, Vector3(0.0f, -215.0f, 0.0f));
    KeyLabel("SantaLockLabel", *gui.postSantaLock, Vector3(-60.0f, 0.0f, 0.0f), "Post-SantaLock-Key", 20);
    gui.postSantaStarAmount = Label("SantaStars", *gui.postSantaLock, Vector3(220.0f, 0.0f, 0.0f), "0", 20);
    // The new-best label and this lock note both start hidden, so a result that calls for neither
    // shows neither.
    gui.postSantaLock->SetActive(false);
    OnClick(*KeyButton("NextLevel", screen, Vector3(250.0f, -260.0f, 0.0f), "Next-Level-Key"),
            [](Game&, GUIManager& gui) { gui.NextLevelButton(); });
    OnClick(*KeyButton("Replay", screen, Vector3(0.0f, -260.0f, 0.0f), "Replay-Key"),
            [](Game& game, GUIManager&) { game.TryAgain(); });
    OnClick(*KeyButton("Map", screen, Vector3(-250.0f, -260.0f, 0.0f), "Map-Key"),
            [](Game&, GUIManager& gui) { gui.SwitchState(0); });
}

void BuildFail(GUIManager& gui, GameObject& screen) {
    KeyLabel("Title", screen, Vector3(0.0f, 180.0f, 0.0f), "Fail-Title-Key", 40);
    KeyLabel("LevelLabel", screen, Vector3(-60.0f, 240.0f, 0.0f), "Pre-Level-Key", 40);
    gui.failSelectedLevel = Label("SelectedLevel", screen, Vector3(60.0f, 240.0f, 0.0f), "1", 40);
    // The same hub call as Replay on the post-level screen: a failed and a finished level are
    // repeated in the same way.
    OnClick(*KeyButton("TryAgain", screen, Vector3(0.0f, -100.0f, 0.0f), "Try-Again-Key"),
            [](Game& game, GUIManager&) { game.TryAgain(); });
    OnClick(*KeyButton("Map", screen, Vector3(0.0f, -180.0f, 0.0f), "Map-Key"),
            [](Game&, GUIManager& gui) { gui.SwitchState(0); });
}

void BuildRewardWheel(GUIManager& gui, GameObject& screen) {
    gui.rewardWheel = &Picture("Wheel", screen, Vector3(0.0f, 0.0f, 0.0f), Vector2(400.0f, 400.0f))->gameObject();
    gui.rewardWheelCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The highlight is a child of the wheel and turns with it, whereas the pin below hangs on the
    // screen and stays still.
    gui.wheelHighlight = &Picture("Highlight", *gui.rewardWheel, Vector3(0.0f, 150.0f, 0.0f), Vector2(120.0f, 120.0f))
                              ->gameObject();
    // The wheel is 400 across, so its rim is at y = 200 at the top. The pin covers 190 to 250 and
    // overlaps the rim by 10 units; a wheel of another size needs the pin moved.
    gui.wheelPin = &Picture("Pin", screen, Vector3(0.0f, 220.0f, 0.0f), Vector2(40.0f, 60.0f))->gameObject();
}

void BuildTownScreens(GUIManager& gui, GameObject& board, int levelCount) {
    GameObject* scroll = Node("ScrollRoot", board);
    // Has to be set before the loop, because each screen is hung on it.
    gui.scrollRoot = &Rect(*scroll, kBoardSize);
    // The position in this list is the state's number: the map is 0, the post-level screen 4.
    // Changing the order means changing the indices below and the SwitchState calls as well.
    const char* names[kTownScreens] = {"LevelMap", "Panel", "PreLevel", "AllLevelsDone",
                                       "PostLevel", "RewardWheel", "Fail", "Settings"};
    for (int number = 0; number < kTownScreens; ++number) {
        gui.uiStates.emplace_back(Screen(names[number], *gui.scrollRoot, number));
    }
    BuildLevelMap(gui, *gui.uiStates[0], levelCount);
    BuildPreLevel(gui, *gui.uiStates[2]);
    KeyLabel("Congratulations", *gui.uiStates[3], Vector3(0.0f, 200.0f, 0.0f), "CONGRATULATIONS!\nYou made it through!",
             40);
    OnClick(*KeyButton("Map", *gui.uiStates[3], Vector3(0.0f, -150.0f, 0.0f), "Map-Key"),
            [](Game&, GUIManager& gui) { gui.SwitchState(0); });
    BuildPostLevel(gui, *gui.uiStates[4]);
    BuildRewardWheel(gui, *gui.uiStates[5]);
    BuildFail(gui, *gui.uiStates[6]);
    // These two use Label and not KeyLabel, so their first words are plain text and no
    // LocalizeText sits on them.
    gui.musicToggleText = Label("MusicToggle", *gui.uiStates[7], Vector3(0.0f, 100.0f, 0.0f), "Music on");
    gui.popupToggleText = Label("PopupToggle", *gui.uiStates[7], Vector3(0.0f, 0.0f, 0.0f), "Tips on");
}

// A row of the leaderboard panel, hidden until the panel fills it.
void LeaderboardRow(GameObject& group, int number, float y) {
    GameObject* node = Node("Row" + std::to_string(number), group, Vector3(0.0f, y, 0.0f));
    auto* row = node->AddComponent<LeaderboardEntry>();
    row->_background = Picture("Background", *node, Vector3(0.0f), Vector2(380.0f, 40.0f));
    row->_normal = engine::Color(0.15f, 0.2f, 0.35f, 0.8f);
    row->_highlighted = engine::Color(0.95f, 0.75f, 0.2f, 0.9f);
    row->_rank = Label("Rank", *node, Vector3(-150.0f, 0.0f, 0.0f), "", 24);
    row->_name = Label("Name", *node, Vector3(-10.0f, 0.0f, 0.0f), "", 24);
    row->_score = Label("Score", *node, Vector3(140.0f, 0.0f, 0.0f), "", 24);
    // Both calls come last, when the row's picture, colours and labels are all in place.
    row->SetIsLocalPlayer(false);
    row->SetVisible(false);
}

// The leaderboard panel beside the board, with its labels, filters and the player's id.
void BuildLeaderboard(GUIManager& gui, GameObject& board) {
    // The panel is 400 wide around x = 650, so its left edge is at 450, 50 units clear of the
    // board's right edge at 400.
    GameObject* panel = Node("Leaderboard", board, Vector3(650.0f, 0.0f, 0.0f));
    Rect(*panel, Vector2(400.0f, 600.0f));
    auto* leaderboard = panel->AddComponent<Leaderboard>();
    gui.leaderboard = leaderboard;
    gui.totalScoreText = &KeyLabel("TotalScoreLabel", *panel, Vector3(0.0f, 260.0f, 0.0f), "Leaderboard-TotalScore-Key")
                              ->gameObject();
    // Both headings stand at the same spot, so only one may be visible; the total score is the one
    // shown at first.
    gui.levelScoreText = &KeyLabel("LevelScoreLabel", *panel, Vector3(0.0f, 260.0f, 0.0f), "Leaderboard-LevelScore-Key")
                              ->gameObject();
    gui.levelScoreText->SetActive(false);
    gui.leaderboardLevelNumber = Label("LevelNumber", *panel, Vector3(0.0f, 215.0f, 0.0f), "", 28);
    leaderboard->_globalEntries = Node("GlobalEntries", *panel, Vector3(0.0f, 150.0f, 0.0f));
    leaderboard->_friendEntries = Node("FriendEntries", *panel, Vector3(0.0f, 150.0f, 0.0f));
    // Both lists get the same number of rows at the same places. Rows are 40 high and 48 apart,
    // which leaves a gap of 8; row 3 is 144 below the top one.
    for (int row = 0; row < LevelInterface::kLeaderboardRows; ++row) {
        LeaderboardRow(*leaderboard->_globalEntries, row, -row * 48.0f);
        LeaderboardRow(*leaderboard->_friendEntries, row, -row * 48.0f);
    }
    gui.friendsButton = KeyButton("Friends", *panel, Vector3(-100.0f, -260.0f, 0.0f), "Leaderboard-Friends-Key");
    gui.globalButton = KeyButton("Global", *panel, Vector3(100.0f, -260.0f, 0.0f), "Leaderboard-Global-Key");
    // Hangs on the board and not on the panel, just below the board's lower edge at y = -300, and
    // stays hidden until it is switched on.
    gui.playerId = Label("PlayerId", board, Vector3(0.0f, -330.0f, 0.0f), "", 20);
    gui.playerId->gameObject().SetActive(false);
    gui.settingsButton = KeyButton("SettingsButton", board, Vector3(-330.0f, 270.0f, 0.0f), "Settings-Key");
}

void BuildMenuBoard(GUIManager& gui, GameObject& root, int levelCount) {
    GameObject* board = WorldCanvas("MenuBoard", root, kBoardPosition, kBoardSize);
    PointerCanvas::ForLevel(*board);
    // The town screens and the leaderboard are all children of this board, so fading this one
    // group fades them together.
    gui.canvas = board->AddComponent<engine::CanvasGroup>();
    BuildTownScreens(gui, *board, levelCount);
    BuildLeaderboard(gui, *board);
}

void BuildHudBoard(GUIManager& gui, GameObject& root) {
    GameObject* hud = WorldCanvas("HudBoard", root, kHudBoardPosition, Vector2(900.0f, 120.0f));
    // At 6 m a text looks only 2.5 / 6, about 0.42, as large as at the menu board's 2.5 m.
    // Doubling the scale brings that back to about 0.83.
    hud->transform().SetLocalScale(Vector3(kPixel * 2.0f));
    gui.hudBoardCanvasGroup = hud->AddComponent<engine::CanvasGroup>();
    gui.hudBoardCanvasGroup->SetAlpha(0.0f);
    // The board starts fully transparent and lets pointer rays through, so it cannot catch a click
    // meant for something behind it, visible or not.
    gui.hudBoardCanvasGroup->SetBlocksRaycasts(false);
    gui.textLives = Label("Lives", *hud, Vector3(-330.0f, 0.0f, 0.0f), "0", 40);
    gui.textEnemiesLeft = Label("EnemiesLeft", *hud, Vector3(-80.0f, 0.0f, 0.0f), "0/0", 40);
    gui.textScore = Label("Score", *hud, Vector3(250.0f, 0.0f, 0.0f), "", 40);
    // A hit flashes in and out; a message fades in, holds and fades out.
    gui.hudImageCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // Over a message of 2 s this fades in for 0.2 s, holds until 1.6 s and fades out in the last
    // 0.4 s.
    gui.hudMessageCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.1f, 1.0f);
    gui.hudMessageCurve.AddKey(0.8f, 1.0f);
    gui.hudMessageCurve.AddKey(1.0f, 0.0f);
}

void BuildTruck(GUIManager& gui, GameObject& root) {
    GameObject* truck = Node("Truck", root, kTruckPosition);
    gui.truckAnim = truck->AddComponent<engine::Animator>();
    gui.truckAnim->SetController(TruckController());
    // Horn and engine sit on separate children so that each has its own source: the horn plays
    // once when asked, the engine loops, and neither cuts the other off.
    gui.truckAudio = Node("TruckHorn", *truck)->AddComponent<engine::AudioSource>();
    gui.truckAudio->SetPlayOnAwake(false);
    gui.truckEngine = Node("TruckEngine", *truck)->AddComponent<engine::AudioSource>();
    gui.truckEngine->SetLoop(true);
}

// --- survival -------------------------------------------------------------------------------------

// One button of the checkpoint chooser: its number, and a lock that wobbles.
void BuildCheckpointButton(GameObject& root) {
    root.AddComponent<engine::Image>();
    Rect(root, Vector2(70.0f, 70.0f));
    root.AddComponent<engine::Button>();
    auto* button = root.AddComponent<CheckpointButton>();
    button->levelNumberText = Label("Number", root, Vector3(0.0f), "1", 28);
    // The lock is an empty node with the picture below it. Hiding the node hides the picture too,
    // and the wobble turns only the picture.
    button->lockObject = Node("Lock", root);
    GameObject* wobbling = &Picture("LockArt", *button->lockObject, Vector3(0.0f), Vector2(40.0f, 40.0f))->gameObject();
    auto* wobble = wobbling->AddComponent<engine::TweenRotation>();
    // Swings between -8 and 8 degrees, 0.6 s each way, so a full swing there and back takes 1.2 s.
    wobble->from = Vector3(0.0f, 0.0f, -8.0f);
    wobble->to = Vector3(0.0f, 0.0f, 8.0f);
    wobble->duration = 0.6f;
    wobble->style = engine::UITweener::Style::PingPong;
    // Resting the pointer on a button shows where the next checkpoint stands.
    auto* hover = root.AddComponent<engine::EventTrigger>();
    // The button's place among its siblings, read when the event arrives, serves as the
    // checkpoint's index. The buttons therefore have to be created in checkpoint order, with no
    // other object before them under their parent.
    hover->Entry(engine::EventTriggerType::PointerEnter).AddListener(*button, [button](engine::PointerEventData&) {
        if (GUIManager* gui = HubInterface()) gui->CheckpointButtonSelect(button->transform().GetSiblingIndex());
    });
    hover->Entry(engine::EventTriggerType::PointerExit).AddListener(*button, [button](engine::PointerEventData&) {
        if (GUIManager* gui = HubInterface()) gui->CheckpointButtonDeselect(button->transform().GetSiblingIndex());
    });
}

// The chooser: its buttons stand in a row, one per checkpoint, each placed by its number.
void BuildChooser(GameObject& panel, GameObject& screen) {
    auto* chooser = panel.AddComponent<PopulateCheckpoints>();
    // The template has to be registered by now; Build sees to that by calling Register before it
    // builds anything.
    chooser->checkPointButton = engine::Resources::Load(LevelInterface::kCheckpointButtonPath);
    GameObject* row = Node("Checkpoints", screen, Vector3(0.0f, 60.0f, 0.0f));
    chooser->checkpointsPanel = Node("Buttons", *row);
    auto* grid = chooser->checkpointsPanel->AddComponent<GridLayout>();
    // Eight columns 90 apart span 630 units, so starting at -315 centres the row. Buttons are 70
    // wide, which leaves 20 between them.
    grid->origin = Vector3(-315.0f, 0.0f, 0.0f);
    grid->cell = Vector2(90.0f, 85.0f);
    grid->columns = 8;
    // The marker hangs on the row and not among the buttons, where it would take a sibling index
    // and shift the checkpoint numbers.
    chooser->checkpointMarker = &Picture("Marker", *row, Vector3(0.0f, -45.0f, 0.0f), Vector2(60.0f, 10.0f))->gameObject();
}

void BuildTips(GameObject& screen) {
    GameObject* node = Node("Tips", screen, Vector3(0.0f, -170.0f, 0.0f));
    node->AddComponent<engine::Text>()->SetFontSize(22);
    Rect(*node, Vector2(560.0f, 60.0f));
    auto* tips = node->AddComponent<SurvivalInfoText>();
    // The tips are stored as keys and numbered from 1, so the localization needs an entry for each
    // number up to kSurvivalTips.
    for (int tip = 1; tip <= LevelInterface::kSurvivalTips; ++tip) tips->tips.push_back("Survival-Tip-" + std::to_string(tip));
    tips->tipCountText = Label("TipCount", screen, Vector3(0.0f, -215.0f, 0.0f), "", 20);
    const engine::Ref<SurvivalInfoText> target = tips;
    // The arrows are symbols and not keys, hence ButtonNode instead of KeyButton. Each checks its
    // reference first, as the tips may be gone when the click comes.
    ButtonNode("PreviousTip", screen, Vector3(-320.0f, -170.0f, 0.0f), "<")->onClick.AddListener(*tips, [target] {
        if (target) target->PreviousTip();
    });
    ButtonNode("NextTip", screen, Vector3(320.0f, -170.0f, 0.0f), ">")->onClick.AddListener(*tips, [target] {
        if (target) target->NextTip();
    });
}

void BuildSurvivalScreens(GUIManager& gui, GameObject& panel) {
    const char* names[kSurvivalScreens] = {"Start", "Panel", "Settings", "Failed", "Finished"};
    // Unlike the town's screens these all stand at the same spot and do not scroll. Exactly one
    // should be active at a time, at first the start screen.
    for (int number = 0; number < kSurvivalScreens; ++number) {
        GameObject* screen = Node(names[number], panel);
        Rect(*screen, kBoardSize);
        screen->SetActive(number == 0);
        gui.survivalStates.emplace_back(screen);
    }
    GameObject& start = *gui.survivalStates[0];
    KeyLabel("Title", start, Vector3(0.0f, 250.0f, 0.0f), "Survival-Title-Key", 40);
    KeyLabel("HighScoreLabel", start, Vector3(-120.0f, 200.0f, 0.0f), "Survival-HighScore-Key");
    gui.survivalHighScore = Label("HighScore", start, Vector3(160.0f, 200.0f, 0.0f), "0");
    KeyLabel("ChooseLabel", start, Vector3(0.0f, 130.0f, 0.0f), "Survival-Checkpoints-Key", 26);
    // The chooser's component goes on the panel while its buttons go on the start screen, so
    // leaving that screen hides the buttons without switching the component off.
    BuildChooser(panel, start);
    BuildTips(start);
    // Hiding works on the whole survival menu, and the ShowMenu button made in BuildSurvival
    // brings it back.
    OnClick(*KeyButton("Hide", start, Vector3(300.0f, 250.0f, 0.0f), "Survival-Hide-Key"),
            [](Game&, GUIManager& gui) { gui.HideSurvivalMenuClick(); });
    // The run starts at the checkpoint the chooser moved the player to.
    OnClick(*KeyButton("Start", start, Vector3(0.0f, -85.0f, 0.0f), "Survival-Start-Key"),
            [](Game& game, GUIManager&) { game.InitSurvival(); });
    GameObject& settings = *gui.survivalStates[2];
    KeyLabel("Title", settings, Vector3(0.0f, 250.0f, 0.0f), "Settings-Key", 40);
    gui.survivalMusicToggle = Label("MusicToggle", settings, Vector3(0.0f, 100.0f, 0.0f), "Music on");
    GameObject& failed = *gui.survivalStates[3];
    KeyLabel("Title", failed, Vector3(0.0f, 250.0f, 0.0f), "Survival-Failed-Key", 40);
    KeyLabel("CheckpointLabel", failed, Vector3(-150.0f, 175.0f, 0.0f), "Survival-Checkpoint-Key");
    gui.survivalCheckpointNumber = Label("CheckpointNumber", failed, Vector3(60.0f, 175.0f, 0.0f), "");
    gui.survivalCheckpointName = Label("CheckpointName", failed, Vector3(0.0f, 130.0f, 0.0f), "");
    KeyLabel("KidsLabel", failed, Vector3(-150.0f, 20.0f, 0.0f), "Survival-Kids-Key");
    gui.survivalFailKidAmount = Label("KidAmount", failed, Vector3(120.0f, 20.0f, 0.0f), "0");
    gui.survivalNewHighscoreText =
        &KeyLabel("NewHighScore", failed, Vector3(0.0f, -60.0f, 0.0f), "Survival-NewBest-Key")->gameObject();
    // Hidden until a run has beaten the best score.
    gui.survivalNewHighscoreText->SetActive(false);
    GameObject& finished = *gui.survivalStates[4];
    KeyLabel("Finished", finished, Vector3(0.0f, 200.0f, 0.0f), "Survival-Finished-Key", 40);
    KeyLabel("EndScoreLabel", finished, Vector3(-120.0f, 80.0f, 0.0f), "Survival-Score-Key");
    gui.survivalEndscore = Label("EndScore", finished, Vector3(120.0f, 80.0f, 0.0f), "0", 40);
    // After a run, the scene starts afresh: the chooser shows what the run unlocked.
    for (GameObject* screen : {&failed, &finished}) {
        OnClick(*KeyButton("Restart", *screen, Vector3(0.0f, -200.0f, 0.0f), "Restart-Key"),
                [](Game& game, GUIManager&) { game.Restart(); });
    }
}

void BuildSurvival(GUIManager& gui, GameObject& root) {
    // Takes the same place and size as the menu board, which is built in survival scenes too, so
    // the two must not be visible together.
    GameObject* panel = WorldCanvas("SurvivalUI", root, kBoardPosition, kBoardSize);
    PointerCanvas::ForLevel(*panel);
    gui.survivalUI = panel;
    gui.survivalCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<engine::Animator>();
    // The score and the kill count hang on the panel itself and not on one of its screens, so they
    // stay in place whichever screen is active.
    KeyLabel("ScoreLabel", *panel, Vector3(-150.0f, 280.0f, 0.0f), "Survival-Score-Key", 30);
    gui.survivalScore = Label("Score", *panel, Vector3(60.0f, 280.0f, 0.0f), "0", 40);
    gui.survivalScore->gameObject().SetActive(false);
    gui.survivalEnemiesKilled = Label("EnemiesKilled", *panel, Vector3(0.0f, 240.0f, 0.0f), "0");
    BuildSurvivalScreens(gui, *panel);
    panel->SetActive(false);
    // Hangs on the root because a child of the panel would disappear along with it and leave no
    // way to bring the menu back. It stands 0.2 m above the root's ground, well below the board.
    OnClick(*KeyButton("ShowMenu", root, kBoardPosition + Vector3(0.0f, -1.4f, 0.0f), "Survival-Show-Key"),
            [](Game&, GUIManager& gui) { gui.ShowSurvivalMenuClick(); });

    GameObject* hint = WorldCanvas("MoveCanvas", root, kBoardPosition + Vector3(0.0f, -0.6f, 0.0f),
                                   Vector2(600.0f, 100.0f));
    hint->AddComponent<engine::CanvasGroup>();
    auto* text = Node("Text", *hint)->AddComponent<engine::RichText>();
    // The key's text is fetched here once, while building, instead of through a LocalizeText
    // component as on the other labels.
    text->SetText(Localization::Get("Survival-Travel-Key"));
    hint->AddComponent<MoveCanvas>()->textMesh = text;
    hint->SetActive(false);
    gui.moveCanvas = hint;
}

// The wheel's spin lives beside the interface; the pre-level screen's wheel-spin button presses
// it (its variants, a saved spin or an ad, are labels on that one button).
void BuildRewardWheelSpin(GUIManager& gui) {
    auto* wheel = gui.gameObject().AddComponent<RewardWheel>();
    // The button exists only after BuildMenuBoard has run. Without it the wheel component is still
    // added, but nothing on screen spins it.
    if (engine::Button* button = gui.bigAdButton ? gui.bigAdButton->_button.get() : nullptr) {
        button->onClick.AddListener(*wheel, [wheel] { wheel->Adsbutton_Click(); });
    }
}

}  // namespace

// Only ties paths to builder functions. It runs again with the same pairs each time Build is
// called, so a scene can be built without any earlier setup.
void LevelInterface::Register() {
    engine::Resources::Register(kSuperMessagePath, BuildSuperMessage);
    engine::Resources::Register(kTutorialPopupPath, BuildTutorialPopup);
    engine::Resources::Register(kQuitPopupPath, BuildQuitPopup);
    engine::Resources::Register(kQuitPopupSurvivalPath, BuildQuitPopupSurvival);
    engine::Resources::Register(kCheckpointButtonPath, BuildCheckpointButton);
}

// The order matters: templates are registered before anything loads them, the menu board comes
// before the wheel's spin that needs its button, and the settings come last, when their toggle
// labels exist. The scene's root object holds the returned interface, so the caller must not
// delete it.
GUIManager& LevelInterface::Build(bool survivalMode, int levelCount) {
    Register();
    GameObject* root = GameObject::Create("GUIManager");
    auto* gui = root->AddComponent<GUIManager>();
    gui->quitToMenu = &BuildQuitBoard(*gui, *root);
    BuildMenuBoard(*gui, *root, levelCount);
    BuildHudBoard(*gui, *root);
    BuildTruck(*gui, *root);
    // The pre-level screen and its wheel button are built in both modes, but the spin is attached
    // only outside survival.
    if (survivalMode) {
        BuildSurvival(*gui, *root);
    } else {
        BuildRewardWheelSpin(*gui);
    }
    SettingsButtons::Build(*gui, survivalMode);
    // These four are kept as templates for later use, so no message or pop-up is placed under the
    // root here.
    gui->superMessage = engine::Resources::Load(kSuperMessagePath);
    gui->HUDPopupCanvas = engine::Resources::Load(kTutorialPopupPath);
    gui->quitToMenuPopup = engine::Resources::Load(kQuitPopupPath);
    gui->quitToMenuPopupSurvival = engine::Resources::Load(kQuitPopupSurvivalPath);
    return *gui;
}

GUIManager& LevelInterface::Build(bool survivalMode, const std::vector<SpawnManager::Wave>& levels) {
    GUIManager& gui = Build(survivalMode, static_cast<int>(levels.size()));
    // Build has made one badge per level, so each index is in range; an empty list gives a map
    // without badges and skips this loop. The wave data is only read during the call and need not
    // outlive it.
    for (std::size_t level = 0; level < levels.size(); ++level) {
        if (LevelMapItem* item = gui.levelMapList[level].get()) item->isSantaLevel = levels[level].isBossLevel;
    }
    return gui;
}
