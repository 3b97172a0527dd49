/*
 * Drives pointer input through whole frames and checks what is hovered, which events arrive in
 * which order and which clicks count. The VR tests aim the scene's pointer and set its trigger for
 * one frame; the touch tests first switch the VR module off, so that the touch module becomes the
 * live one, and then queue touches by frame. Aims and touches take effect when the world steps, so
 * a Frame or Step has to come between them and the expectation. Logs and counters filled by
 * handlers then show the outcome.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Objects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/math/Quaternions.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
namespace {

using test::UiScene;

// Gives an empty string when nothing is hovered, so that a table row can expect a miss with "".
std::string HitName(const UiScene& scene) {
    GameObject* hovered = scene.events->hoveredGameObject();
    return hovered ? hovered->name() : "";
}

TEST(Pointer, RayPicksTheFrontMostElement) {
    struct Case {
        const char* what;
        int backOrder, frontOrder;  // sorting orders of the far and the near canvas
        bool sameCanvas;            // both buttons on one canvas instead
        Vector3 aim;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling is drawn on top", 0, 0, true, Vector3(0, 0, 3), "second"},
        {"nearer canvas at equal order", 0, 0, false, Vector3(0, 0, 3), "near"},
        {"higher order wins though farther", 5, 0, false, Vector3(0, 0, 3), "far"},
        {"only the wide one is under the ray", 0, 0, false, Vector3(1.2f, 0, 4), "far"},
        {"nothing under the ray", 0, 0, false, Vector3(0, 10, 3), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene scene;
        if (c.sameCanvas) {
            Canvas* canvas = scene.WorldCanvas("canvas", 3);
            // Both buttons have the same place and size, so sibling order alone decides.
            UiScene::MakeButton("first", canvas->transform(), Vector2(0), Vector2(1));
            UiScene::MakeButton("second", canvas->transform(), Vector2(0), Vector2(1));
        } else {
            Canvas* far = scene.WorldCanvas("farCanvas", 4, c.backOrder);
            Canvas* near = scene.WorldCanvas("nearCanvas", 2, c.frontOrder);
            UiScene::MakeButton("far", far->transform(), Vector2(0), Vector2(3.5f, 1));
            UiScene::MakeButton("near", near->transform(), Vector2(0), Vector2(1));
        }
        // The fourth row's ray to (1.2, 0, 4) crosses the near canvas at x = 0.6, outside that
        // button's half width of 0.5, and reaches the far canvas at x = 1.2, inside its half width
        // of 1.75.
        scene.Aim(c.aim);
        scene.Frame();
        EXPECT_EQ(HitName(scene), c.expected);
        EXPECT_EQ(scene.events->IsPointerOverGameObject(), *c.expected != '\0');
    }
}

TEST(Pointer, BlockingInteractionAndActivityDecideWhatTheRayStopsOnAndWhatClicks) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; what they change
        // has to come in as an argument.
        void (*setUp)(GameObject& front, CanvasGroup& group);
        const char* hit;
        int frontClicks;
    };
    // Being hit and being clickable are separate. A front button that is not interactable still
    // stops the ray, so neither button gets a click; when the group or image lets the ray through,
    // the back button is both hit and clicked.
    const Case cases[] = {
        {"plain", [](GameObject&, CanvasGroup&) {}, "front", 1},
        {"group does not block", [](GameObject&, CanvasGroup& g) { g.SetBlocksRaycasts(false); }, "back", 0},
        {"group not interactable", [](GameObject&, CanvasGroup& g) { g.SetInteractable(false); }, "front", 0},
        {"disabled group is ignored", [](GameObject&, CanvasGroup& g) {
             g.SetBlocksRaycasts(false);
             g.SetEnabled(false);
         }, "front", 1},
        {"button not interactable", [](GameObject& f, CanvasGroup&) { f.GetComponent<Button>()->SetInteractable(false); },
         "front", 0},
        {"image not a raycast target", [](GameObject& f, CanvasGroup&) { f.GetComponent<Image>()->SetRaycastTarget(false); },
         "back", 0},
        {"front object inactive", [](GameObject& f, CanvasGroup&) { f.SetActive(false); }, "back", 0},
        {"image disabled", [](GameObject& f, CanvasGroup&) { f.GetComponent<Image>()->SetEnabled(false); }, "back", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene scene;
        Canvas* canvas = scene.WorldCanvas("canvas", 3);
        // Larger than the front button and created before the panel, so it lies underneath
        // wherever the front one is.
        Button* back = UiScene::MakeButton("back", canvas->transform(), Vector2(0), Vector2(2));
        GameObject* panel = GameObject::Create("panel", &canvas->transform());
        auto* group = panel->AddComponent<CanvasGroup>();
        Button* front = UiScene::MakeButton("front", panel->transform(), Vector2(0), Vector2(1));
        int frontClicks = 0, backClicks = 0;
        front->onClick.AddListener([&] { ++frontClicks; });
        back->onClick.AddListener([&] { ++backClicks; });
        // Runs once the hierarchy is complete and before the first frame, so no hover from the
        // unchanged setup is left over.
        c.setUp(front->gameObject(), *group);
        scene.Aim(Vector3(0, 0, 3));
        scene.Frame();
        EXPECT_EQ(HitName(scene), c.hit);
        scene.Frame(true);
        scene.Frame(false, true);
        EXPECT_EQ(frontClicks, c.frontClicks);
        EXPECT_EQ(backClicks, std::string(c.hit) == "back" ? 1 : 0);
    }
}

TEST(Pointer, EventsArriveInOrderAndAClickNeedsPressAndReleaseOnTheSameElement) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    auto log = std::make_shared<std::vector<std::string>>();
    Button* a = UiScene::MakeButton("a", canvas->transform(), Vector2(-1, 0), Vector2(1));
    Button* b = UiScene::MakeButton("b", canvas->transform(), Vector2(1, 0), Vector2(1));
    // The Button is already on the object when its log is added; the expected list has a:onClick
    // ahead of the log's a:click.
    a->gameObject().AddComponent<test::EventLog>()->log = log;
    b->gameObject().AddComponent<test::EventLog>()->log = log;
    canvas->gameObject().AddComponent<test::EventLog>()->log = log;
    int clicks = 0;
    a->onClick.AddListener([&] {
        ++clicks;
        log->push_back("a:onClick");
    });

    scene.Aim(Vector3(-1, 0, 3));
    scene.Frame();                // a and the canvas above it are entered, innermost first
    scene.Frame(true);            // press on a
    scene.Frame(false, true);     // release on a: up, click
    scene.Frame(true);            // press on a again...
    scene.Aim(Vector3(1, 0, 3));
    scene.Frame(false, true);     // ...released over b: a gets up, nobody a click
    scene.Aim(Vector3(0, 10, 3));
    scene.Frame();                // off the canvas
    // The canvas contains both buttons, so going from a to b exits only a, and the canvas is left
    // last. Its log holds no down, up or click, because those go to the button. In the frame of
    // the release over b the hover moves first, which puts a:exit and b:enter before a:up.
    const std::vector<std::string> expected = {
        "a:enter", "canvas:enter", "a:down", "a:up", "a:onClick", "a:click", "a:down",
        "a:exit", "b:enter", "a:up", "b:exit", "canvas:exit"};
    EXPECT_EQ(*log, expected);
    EXPECT_EQ(clicks, 1);
}

// A scene change switches its input objects off from the click that asks for it: the module's
// pointers end then, and the click being handled still finishes on a live pointer entry.
TEST(Pointer, AClickThatSwitchesTheEventSystemOffEndsItsPointersSafely) {
    for (const bool touch : {false, true}) {
        UiScene scene;
        if (touch) scene.vrModule->SetEnabled(false);
        Canvas* canvas = touch ? scene.OverlayCanvas("hud") : scene.WorldCanvas("canvas", 3);
        // Sizes are in pixels on the overlay and in world units on the world canvas.
        Button* button = UiScene::MakeButton("go", canvas->transform(), Vector2(0), touch ? Vector2(400) : Vector2(1));
        auto log = std::make_shared<std::vector<std::string>>();
        button->gameObject().AddComponent<test::EventLog>()->log = log;
        button->onClick.AddListener([&scene] { scene.events->gameObject().SetActive(false); });
        scene.Aim(Vector3(0, 0, 3));
        if (touch) {
            // The finger lands in the first frame and lifts in the third, so the release falls in
            // the same frame as in the VR run.
            scene.script->TouchBegin(1, 3, {960, 540});
            scene.script->TouchEnd(3, 3);
        }
        scene.Frame();
        // The trigger has no effect in the touch run, where the VR module is switched off; the
        // frame still has to pass.
        scene.Frame(true);
        scene.Frame(false, true);
        EXPECT_FALSE(scene.events->gameObject().activeSelf());
        EXPECT_FALSE(scene.events->IsPointerOverGameObject());
        // The switch-off's exit comes inside the click, before the button's other handlers.
        const std::vector<std::string> ended = {"go:enter", "go:down", "go:up", "go:exit", "go:click"};
        EXPECT_EQ(*log, ended) << (touch ? "touch" : "vr");
        // The VR pointer still aims at the button and enters it again. The finger was lifted
        // before, so the touch run gets no new event and its log still ends with the click.
        scene.events->gameObject().SetActive(true);
        scene.Frame();
        EXPECT_EQ(log->back(), touch ? "go:click" : "go:enter") << "a live module takes its pointers up again";
    }
}

TEST(Pointer, EventTriggerBindsPointerEventsOfTheScene) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    Button* button = UiScene::MakeButton("item", canvas->transform(), Vector2(0), Vector2(1));
    auto* trigger = button->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->Entry(EventTriggerType::PointerEnter).AddListener([&](PointerEventData&) { seen.push_back("enter"); });
    trigger->Entry(EventTriggerType::PointerExit).AddListener([&](PointerEventData&) { seen.push_back("exit"); });
    scene.Aim(Vector3(0, 0, 3));
    scene.Frame();
    scene.Aim(Vector3(0, 5, 3));
    scene.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST(Pointer, ReticleSitsOnTheHitOrAtItsDefaultDistance) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    UiScene::MakeButton("item", canvas->transform(), Vector2(0), Vector2(1));
    GameObject* dot = GameObject::Create("dot");
    scene.pointer->reticle = &dot->transform();
    // Differs from the hit distance of 3, so the two reticle positions cannot be confused.
    scene.pointer->defaultReticleDistance = 7.0f;
    scene.Aim(Vector3(0, 0, 3));
    scene.Frame();
    EXPECT_TRUE(scene.pointer->isHitting());
    EXPECT_NEAR(glm::distance(scene.pointer->reticlePosition(), Vector3(0, 0, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(dot->transform().position(), Vector3(0, 0, 3)), 0.0f, 1e-4f);
    scene.Aim(Vector3(3, 0, 0));  // along the canvas, never meeting it
    scene.Frame();
    EXPECT_FALSE(scene.pointer->isHitting());
    // The aim runs along +x, so the default distance of 7 puts the reticle at (7, 0, 0).
    EXPECT_NEAR(glm::distance(scene.pointer->reticlePosition(), Vector3(7, 0, 0)), 0.0f, 1e-4f);
}

TEST(Pointer, CanvasBeyondThePointersReachOrBehindItIsNotHit) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 30);
    UiScene::MakeButton("far", canvas->transform(), Vector2(0), Vector2(1));
    scene.Aim(Vector3(0, 0, 30));
    scene.Frame();
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
    // Only the reach changes here; the aim stays. The miss before it shows that the default reach
    // ends short of 30.
    scene.pointer->maxPointerDistance = 40.0f;
    scene.Frame();
    EXPECT_TRUE(scene.events->IsPointerOverGameObject());
    // The canvas turns about its own centre, so the ray still meets it within reach and only the
    // facing can explain the miss.
    canvas->transform().SetRotation(Quat::Euler(0, 180, 0));  // seen from behind
    scene.Frame();
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
}

TEST(Pointer, SwitchingModulesAndPointersEndsTheHover) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    auto log = std::make_shared<std::vector<std::string>>();
    Button* button = UiScene::MakeButton("item", canvas->transform(), Vector2(0), Vector2(1));
    button->gameObject().AddComponent<test::EventLog>()->log = log;
    scene.Aim(Vector3(0, 0, 3));
    scene.Frame();
    // An ASSERT, because the later checks call back() on the log, which must not be empty.
    ASSERT_EQ(*log, std::vector<std::string>{"item:enter"});
    scene.vrModule->SetEnabled(false);  // the touch module becomes the live one
    // The exit has to come from the switch itself; no frame has passed yet.
    EXPECT_EQ(log->back(), "item:exit");
    scene.Frame();
    EXPECT_EQ(scene.events->currentInputModule(), scene.touchModule);
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
    scene.vrModule->SetEnabled(true);
    scene.Frame();
    EXPECT_EQ(log->back(), "item:enter");
    auto* other = GameObject::Create("other")->AddComponent<test::TestPointer>();
    other->transform().LookAt(Vector3(0, -5, 3));
    // Static, so it replaces the pointer that the scene's constructor set, and the next UiScene
    // sets its own again.
    VRPointerInputModule::SetPointer(other);
    scene.Frame();
    EXPECT_EQ(log->back(), "item:exit");
    // The old pointer still aims at the button but must no longer report a hit once it has been
    // replaced.
    EXPECT_FALSE(scene.pointer->isHitting());
}

TEST(Pointer, TouchesPressOverlayButtonsAndLeaveWhenLifted) {
    UiScene scene;
    scene.vrModule->SetEnabled(false);
    // With the origin at the screen's centre, (840, -450) is pixel (960 + 840, 540 - 450) = (1800,
    // 90), where the first touch lands.
    Canvas* overlay = scene.OverlayCanvas("hud");
    // The overlay spans the 1920 x 1080 screen; this button covers pixels 1700..1900 x 40..140.
    Button* button = UiScene::MakeButton("fire", overlay->transform(), Vector2(840, -450), Vector2(200, 100));
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The arguments are the frame and the finger. The move by 10 and 5 pixels stays on the button
    // and does not cost the click.
    scene.script->TouchBegin(1, 7, {1800, 90});
    scene.script->TouchMove(2, 7, {1810, 95});
    scene.script->TouchEnd(3, 7);
    scene.script->TouchBegin(4, 8, {100, 90});  // the left of the screen: nothing there
    scene.script->TouchEnd(5, 8);
    // One entry per frame: finger 7 rests on the button in the first two and lifts in the third,
    // while finger 8 never touches an element.
    const bool overAt[] = {true, true, false, false, false};
    for (bool over : overAt) {
        scene.world.Step(test::kFrame);
        EXPECT_EQ(scene.events->IsPointerOverGameObject(), over);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.events->currentSelectedGameObject(), nullptr);  // the empty press deselected
}

TEST(Pointer, TouchAndMousePointersDoNotHitThroughTheVRRaycaster) {
    UiScene scene;
    scene.vrModule->SetEnabled(false);
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    // Fills the whole 4 x 4 canvas, so the miss cannot come from touching beside it: WorldCanvas
    // adds only the VR raycaster, which does not answer touches.
    UiScene::MakeButton("item", canvas->transform(), Vector2(0), Vector2(4));
    scene.script->TouchBegin(1, 0, {960, 540});
    scene.world.Step(test::kFrame);
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
}

TEST(Pointer, WorldCanvasTakesTouchesThroughItsEventCamera) {
    UiScene scene;
    scene.vrModule->SetEnabled(false);
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    // Touches need this raycaster beside the VR one that WorldCanvas already added.
    canvas->gameObject().AddComponent<GraphicRaycaster>();
    Button* button = UiScene::MakeButton("item", canvas->transform(), Vector2(0), Vector2(1));
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A camera at the origin looking along +z, one unit of view per 1000 pixels from the centre.
    canvas->SetEventCamera([](Vector2 p) {
        // The touch at (960, 540) gives the direction (0, 0, 1), which meets the canvas at its
        // centre. The button's edge, 0.5 units out at distance 3, would lie about 167 pixels from
        // the screen's centre.
        return std::optional<PointerRay>(PointerRay{Vector3(0), glm::normalize(Vector3((p.x - 960) / 1000, (p.y - 540) / 1000, 1))});
    });
    scene.script->TouchBegin(1, 0, {960, 540});
    scene.script->TouchEnd(2, 0);
    // One step for the press and one for the release; the click must be there right after the
    // second.
    scene.world.Step(test::kFrame);
    scene.world.Step(test::kFrame);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
