/*
 * Checks the controls through their public calls: what value or state results, what is drawn and
 * how many notifications go out. Tests that depend on a pointer build a UiScene and drive it with
 * Aim and Frame; the others hold a plain World, declared before the first object is created. Loops
 * over a table build a new world for each row, except in the button tint test, whose steps follow
 * one another on a single scene.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Objects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using test::UiScene;

TEST(Controls, ButtonTintFollowsItsState) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    Button* button = UiScene::MakeButton("b", canvas->transform(), Vector2(0), Vector2(1));
    auto* image = button->GetComponent<Image>();
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    struct Step {
        const char* what;
        Vector3 aim;
        bool down, up, groupInteractable;
        SelectionState state;
    };
    // The rows share one scene, so each starts where the one before left off. The last keeps the
    // aim on the button, so that only the group explains the change.
    const Step steps[] = {
        {"away", {0, 9, 3}, false, false, true, SelectionState::Normal},
        {"hovered", {0, 0, 3}, false, false, true, SelectionState::Highlighted},
        {"pressed", {0, 0, 3}, true, false, true, SelectionState::Pressed},
        {"released", {0, 0, 3}, false, true, true, SelectionState::Highlighted},
        {"group switched off", {0, 0, 3}, false, false, false, SelectionState::Disabled},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        group->SetInteractable(s.groupInteractable);
        scene.Aim(s.aim);
        scene.Frame(s.down, s.up);
        EXPECT_EQ(button->currentSelectionState(), s.state);
        const ColorBlock& c = button->colors;
        // Indexed by the enum's integer value, so the order must match SelectionState. Exact
        // equality after a single frame also means the tint may not fade over several frames.
        const Color expected[] = {c.normalColor, c.highlightedColor, c.pressedColor, c.disabledColor};
        EXPECT_EQ(image->tint(), expected[static_cast<int>(s.state)]);
    }
    EXPECT_EQ(scene.events->currentSelectedGameObject(), &button->gameObject());
}

TEST(Controls, SliderClampsRoundsAndNotifiesChanges) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
        int notifications;
    };
    // A notification is due only when the stored value changes. Setting -5 on -1..1 clamps to -1,
    // which the slider already holds, so none goes out; 6.6 in whole numbers becomes 7 and counts
    // once. NaN leaves the value at 0.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 1}, {0, 1, false, 3.0f, 1.0f, 1},   {0, 1, false, 0.0f, 0.0f, 0},
        {0, 10, true, 6.6f, 7.0f, 1},   {-1, 1, false, -5, -1.0f, 0},   {-1, 1, false, -0.5f, -0.5f, 1},
        {0, 1, false, NAN, 0.0f, 0},
    };
    for (const Case& c : cases) {
        World world;
        auto* slider = GameObject::Create("s")->AddComponent<Slider>();
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        // Sets the start silently and before the listener exists, so the count below comes from
        // SetValue alone.
        slider->SetValueWithoutNotify(c.min);
        int notified = 0;
        float last = -100;
        slider->onValueChanged.AddListener([&](float v) {
            ++notified;
            last = v;
        });
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
        EXPECT_EQ(notified, c.notifications) << c.set;
        if (notified) {
            EXPECT_FLOAT_EQ(last, c.expected);
        }
    }
}

TEST(Controls, SliderNewLimitMovesTheValueAndSaysSo) {
    World world;
    auto* slider = GameObject::Create("s")->AddComponent<Slider>();
    slider->SetValue(0.8f);
    // Listening starts once the value is 0.8, so only the limit change is recorded. The new
    // maximum pulls the value down to 0.5, the top of the range and thus 1.0 normalized.
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    EXPECT_EQ(seen, std::vector<float>{0.5f});
}

TEST(Controls, ToggleFlipsOnClickAndShowsItsCheckMark) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    GameObject* object = GameObject::Create("toggle", &canvas->transform());
    object->AddComponent<Image>()->rectTransform().SetSizeDelta(Vector2(1));
    auto* toggle = object->AddComponent<Toggle>();
    auto* check = GameObject::Create("check", &object->transform())->AddComponent<Image>();
    // The mark is a child on top of the toggle's own image; outside raycasts it leaves the ray to
    // the toggle.
    check->SetRaycastTarget(false);
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    scene.Aim(Vector3(0, 0, 3));
    scene.Frame();
    EXPECT_FALSE(check->enabled());
    // Each round is one click spread over two frames, press then release: the first turns the
    // toggle on, the second off again.
    for (int i = 0; i < 2; ++i) {
        scene.Frame(true);
        scene.Frame(false, true);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(seen.size(), 2u);
}

// A control asks every frame whether the groups above it allow interaction: groups attached,
// destroyed, switched and moved above it after it first asked all count from then on.
TEST(Controls, InteractionFollowsTheGroupsAboveTheControlAsTheyChange) {
    UiScene scene;
    Canvas* canvas = scene.WorldCanvas("canvas", 3);
    Button* button = UiScene::MakeButton("b", canvas->transform(), Vector2(0), Vector2(1));
    GameObject* panel = GameObject::Create("panel", &canvas->transform());
    const auto interactable = [&] { return button->IsInteractable(); };
    // Asked before a group exists, so an answer remembered from here would be wrong after the next
    // step.
    EXPECT_TRUE(interactable());
    auto* outer = canvas->gameObject().AddComponent<CanvasGroup>();
    outer->SetInteractable(false);
    EXPECT_FALSE(interactable());
    outer->SetEnabled(false);
    EXPECT_TRUE(interactable());
    outer->SetEnabled(true);
    auto* own = button->gameObject().AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(interactable());
    // A disabled group loses its ignore flag as well, so the outer one, which forbids interaction,
    // counts again.
    own->SetEnabled(false);
    EXPECT_FALSE(interactable());
    Destroy(own);
    outer->SetInteractable(true);
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    panelGroup->SetInteractable(false);
    // The panel is still a sibling of the button, so its group has no say until the reparenting
    // below.
    EXPECT_TRUE(interactable());
    button->transform().SetParent(&panel->transform(), false);
    EXPECT_FALSE(interactable());
    Destroy(panelGroup);
    // Aims past the canvas so that the state settles on Normal and not on Highlighted.
    scene.Aim({0, 9, 3});
    scene.Frame(false, false);
    EXPECT_TRUE(interactable());
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
}

TEST(Controls, NestedCanvasGroupsMultiplyTheirAlpha) {
    struct Case {
        float outer, inner;
        bool innerIgnoresParents;
        bool outerEnabled;
        float expected;
    };
    // Alphas multiply up the hierarchy: 0.5 * 0.5 = 0.25. Ignoring parents leaves the inner 0.8
    // alone, a disabled outer group counts as 1, and 3.0 is limited to 1.
    const Case cases[] = {
        {1.0f, 1.0f, false, true, 1.0f},  {0.5f, 0.5f, false, true, 0.25f}, {0.5f, 0.8f, true, true, 0.8f},
        {0.2f, 0.5f, false, false, 0.5f}, {0.0f, 1.0f, false, true, 0.0f},  {1.0f, 3.0f, false, true, 1.0f},
    };
    for (const Case& c : cases) {
        World world;
        GameObject* outer = GameObject::Create("outer");
        GameObject* inner = GameObject::Create("inner", &outer->transform());
        auto* outerGroup = outer->AddComponent<CanvasGroup>();
        auto* innerGroup = inner->AddComponent<CanvasGroup>();
        auto* text = GameObject::Create("text", &inner->transform())->AddComponent<Text>();
        text->SetColor(Color{1, 1, 1, 0.5f});
        outerGroup->SetAlpha(c.outer);
        outerGroup->SetEnabled(c.outerEnabled);
        innerGroup->SetAlpha(c.inner);
        innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
        EXPECT_FLOAT_EQ(innerGroup->GetEffectiveAlpha(), c.expected);
        // The text's own alpha is a further factor, so the second row ends at 0.5 * 0.25 = 0.125.
        EXPECT_FLOAT_EQ(text->renderedColor().a, 0.5f * c.expected);
    }
}

// Has no behaviour; it serves as an owner whose lifetime a listener can be tied to.
struct Listener : Component {};

TEST(Controls, ListenersOfADestroyedOwnerAreDroppedAndAddsDuringInvokeWait) {
    World world;
    Button* button = GameObject::Create("b")->AddComponent<Button>();
    Listener* owner = GameObject::Create("owner")->AddComponent<Listener>();
    int ownerCalls = 0, plainCalls = 0, lateCalls = 0;
    button->onClick.AddListener(*owner, [&] { ++ownerCalls; });
    const int plain = button->onClick.AddListener([&] {
        ++plainCalls;
        // The guard adds one late listener in total; without it the second Invoke would add
        // another and the count below would be 2.
        if (plainCalls == 1) button->onClick.AddListener([&] { ++lateCalls; });
    });
    button->onClick.Invoke();
    EXPECT_EQ(lateCalls, 0);
    Destroy(&owner->gameObject());
    world.Step(test::kFrame);
    button->onClick.Invoke();
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(plainCalls, 2);
    EXPECT_EQ(lateCalls, 1);
    button->onClick.RemoveListener(plain);
    // Only the late listener is left: the destroyed owner's entry is not counted.
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST(Controls, RichTextRebuildsItsLayoutWithoutMarkup) {
    struct Case {
        const char* text;
        bool markup;
        const char* shown;
        int characters, lines;
    };
    // Characters count what is shown, not bytes or markup: the two-byte letter after Schnee counts
    // once, giving 7, and a line break counts as one, giving 3 + 1 + 5 = 9. A bracket that opens
    // no tag stays as text.
    const Case cases[] = {
        {"", true, "", 0, 0},
        {"+100", true, "+100", 4, 1},
        {"<b>Super</b> <color=#ff0>Gun</color>", true, "Super Gun", 9, 1},
        {"<b>x</b>", false, "<b>x</b>", 8, 1},
        {"two\nlines", true, "two\nlines", 9, 2},
        {"Schnee\xc3\xa4", true, "Schnee\xc3\xa4", 7, 1},
        {"a < b", true, "a < b", 5, 1},
    };
    for (const Case& c : cases) {
        World world;
        auto* text = GameObject::Create("t")->AddComponent<RichText>();
        text->SetRichText(c.markup);
        text->SetText(c.text);
        EXPECT_EQ(text->displayedText(), c.shown);
        EXPECT_EQ(text->characterCount(), c.characters) << c.text;
        EXPECT_EQ(text->lineCount(), c.lines) << c.text;
    }
}

TEST(Controls, RichTextForceMeshUpdateRebuildsAtOnce) {
    World world;
    auto* text = GameObject::Create("t")->AddComponent<RichText>();
    const int before = text->meshVersion();
    text->ForceMeshUpdate();
    EXPECT_EQ(text->meshVersion(), before + 1);
    text->SetFontSize(text->fontSize() + 2.0f);
    EXPECT_FLOAT_EQ(text->fontSize(), 38.0f);
    // Called for its effect, not its result: reading the count brings the layout up to date, and
    // the size change and this read together may add only one mesh version.
    text->characterCount();
    EXPECT_EQ(text->meshVersion(), before + 2);
}

TEST(Controls, ImageFillAmountIsClamped) {
    World world;
    auto* image = GameObject::Create("i")->AddComponent<Image>();
    image->SetSprite("wheel");
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(image->sprite(), "wheel");
}

}  // namespace
}  // namespace engine
