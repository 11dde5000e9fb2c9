#include "engine/core/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using Calls = std::vector<std::string>;

// Screen point of a canvas position (the canvas is 1136x640 at scale 1, origin at the centre).
Vector2 At(float x, float y) { return {568.f + x, 320.f + y}; }

// Two overlapping buttons: Back (400x300 at the centre) and Front (200x100 to the right, drawn later).
struct Overlap : UiFixture {
    GameObject *back = nullptr, *front = nullptr;
    Calls clicks;

    void SetUp() override {
        UiFixture::SetUp();
        Build([&](Scene& s, RectTransform& root) {
            back = &Panel(s, "Back", root, {0.f, 0.f}, {400.f, 300.f});
            front = &Panel(s, "Front", root, {100.f, 0.f}, {200.f, 100.f});
            Panel(s, "FrontLabel", *RectOf(*front), {}, {150.f, 50.f});  // a child graphic of the button
            for (GameObject* go : {back, front}) {
                auto& b = go->AddComponent<Button>();
                b.onClick.AddListener([this, go] { clicks.push_back(go->name()); });
            }
        });
    }
    std::string ControlName(Vector2 p) const {
        GameObject* go = events.ControlAt(p);
        return go ? go->name() : "";
    }
};

TEST_F(Overlap, HitsComeFrontMostFirst) {
    std::vector<std::string> names;
    for (Graphic* g : events.RaycastAll(At(100.f, 0.f))) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"FrontLabel", "Front", "Back"}));
    EXPECT_EQ(ControlName(At(100.f, 0.f)), "Front");  // through its label
    EXPECT_EQ(ControlName(At(-150.f, 0.f)), "Back");
    EXPECT_EQ(ControlName(At(300.f, 0.f)), "");  // outside both
}

// What a tap on the overlap reaches as the front button is changed.
TEST_F(Overlap, HitTestingHonoursGroupsTargetsActivityAndInteractable) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string hit;  // the control a press goes to
        Calls clicks;     // what a tap there clicks
    };
    const Case cases[] = {
        {"as built", [] {}, "Front", {"Front"}},
        {"transparent image still takes hits",
         [&] {
             front->GetComponent<Image>()->color.a = 0.f;
             front->transform().GetChild(0)->gameObject().SetActive(false);
         },
         "Front",
         {"Front"}},
        {"transparent group that blocks", [&] { front->AddComponent<CanvasGroup>().alpha = 0.f; }, "Front", {"Front"}},
        {"transparent group that lets hits through",
         [&] {
             auto& g = front->AddComponent<CanvasGroup>();
             g.alpha = 0.f;
             g.blocksRaycasts = false;
         },
         "Back",
         {"Back"}},
        {"no raycast targets",
         [&] {
             front->GetComponent<Image>()->raycastTarget = false;
             front->transform().GetChild(0)->gameObject().GetComponent<Image>()->raycastTarget = false;
         },
         "Back",
         {"Back"}},
        {"inactive", [&] { front->SetActive(false); }, "Back", {"Back"}},
        {"disabled image and label",
         [&] {
             front->GetComponent<Image>()->setEnabled(false);
             front->transform().GetChild(0)->gameObject().GetComponent<Image>()->setEnabled(false);
         },
         "Back",
         {"Back"}},
        // A control that does not react still takes the press: nothing behind it is clicked.
        {"not interactable", [&] { front->GetComponent<Button>()->interactable = false; }, "Front", {}},
        {"group not interactable", [&] { front->AddComponent<CanvasGroup>().interactable = false; }, "Front", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        clicks.clear();
        c.change();
        EXPECT_EQ(ControlName(At(100.f, 0.f)), c.hit);
        Tap(At(100.f, 0.f));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(Overlap, ClickNeedsTheReleaseOverThePressedControl) {
    // Pressed on Front, slid off onto Back, released: no click anywhere.
    script.Frame().TouchDown(0, At(100.f, 0.f));
    script.Frame().TouchMove(0, At(-150.f, 0.f));
    script.Frame().TouchUp(0, At(-150.f, 0.f));
    Frames(3);
    EXPECT_TRUE(clicks.empty());
    // Wandering inside the button and back is still a click.
    script.Frame().TouchDown(0, At(100.f, 0.f));
    script.Frame().TouchMove(0, At(150.f, 30.f));
    script.Frame().TouchUp(0, At(60.f, -20.f));
    Frames(3);
    EXPECT_EQ(clicks, (Calls{"Front"}));
    // Two fingers on two buttons click both.
    script.Frame().TouchDown(0, At(100.f, 0.f)).TouchDown(1, At(-150.f, 0.f));
    script.Frame().TouchUp(0, At(100.f, 0.f)).TouchUp(1, At(-150.f, 0.f));
    Frames(2);
    EXPECT_EQ(clicks, (Calls{"Front", "Front", "Back"}));
}

// The canvas routes a touch without taking it away from the game.
TEST_F(Overlap, TouchesOnControlsStillReachTheGame) {
    int touchesSeen = 0;
    bool primaryDown = false;
    front->GetComponent<Button>()->onClick.AddListener([&] {});
    script.Frame().TouchDown(0, At(100.f, 0.f));
    Frame();
    touchesSeen = Input::touchCount();
    primaryDown = Input::GetMouseButtonDown(0);
    script.Frame().TouchUp(0, At(100.f, 0.f));
    Frame();
    EXPECT_EQ(touchesSeen, 1);
    EXPECT_TRUE(primaryDown);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, (Calls{"Front"}));
}

TEST_F(Overlap, MouseWithoutTouchesPressesControlsToo) {
    script.Frame().MouseDown(0, At(-150.f, 0.f));
    script.Frame().MouseUp(0, At(-150.f, 0.f));
    Frames(2);
    EXPECT_EQ(clicks, (Calls{"Back"}));
}

TEST_F(UiFixture, PointerEventsReachTriggersInOrder) {
    EventTrigger* trigger = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        trigger = &Panel(s, "PowerControl", root, {}, {300.f, 300.f}).AddComponent<EventTrigger>();
    });
    const std::pair<PointerEventType, const char*> wiring[] = {
        {PointerEventType::PointerDown, "down"},   {PointerEventType::PointerUp, "up"},
        {PointerEventType::PointerClick, "click"}, {PointerEventType::BeginDrag, "begin"},
        {PointerEventType::Drag, "drag"},          {PointerEventType::EndDrag, "end"}};
    for (auto [type, label] : wiring) trigger->Get(type).AddPersistentCall(*handler, "SetText", std::string(label));

    script.Frame().TouchDown(0, At(0.f, 0.f));
    script.Frame().TouchMove(0, At(0.f, -5.f));   // under the drag threshold
    script.Frame().TouchMove(0, At(0.f, -30.f));  // a drag begins and moves
    script.Frame().TouchMove(0, At(0.f, -60.f));
    script.Frame();  // held still: no drag event
    script.Frame().TouchUp(0, At(0.f, -60.f));
    Frames(6);
    EXPECT_EQ(handler->calls, (Calls{"SetText down", "SetText begin", "SetText drag", "SetText drag", "SetText up",
                                     "SetText click", "SetText end"}));

    // A cancelled touch releases and ends the drag but does not click.
    handler->calls.clear();
    script.Frame().TouchDown(0, At(0.f, 0.f));
    script.Frame().TouchMove(0, At(40.f, 0.f));
    script.Frame().TouchCancel(0);
    Frames(3);
    EXPECT_EQ(handler->calls, (Calls{"SetText down", "SetText begin", "SetText drag", "SetText up", "SetText end"}));
}

struct SliderDrag : UiFixture {
    Slider* slider = nullptr;
    RectTransform* handle = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        Build([&](Scene& s, RectTransform& root) {
            GameObject& go = Panel(s, "Slider", root, {0.f, 0.f}, {400.f, 40.f});
            slider = &go.AddComponent<Slider>();
            GameObject& area = s.CreateObjectWith<RectTransform>("HandleArea", RectOf(go));
            RectOf(area)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
            RectOf(area)->setSizeDelta({0.f, 0.f});
            handle = RectOf(Panel(s, "Handle", *RectOf(area), {}, {30.f, 60.f}));
            slider->handleRect = handle;
            slider->onValueChanged.AddPersistentDynamicCall(*handler, "SetFloat");
        });
    }
};

TEST_F(SliderDrag, PressJumpsAndDragFollowsTheFinger) {
    script.Frame().TouchDown(0, At(-100.f, 0.f));  // a quarter along
    Frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    EXPECT_NEAR(handle->screenRect().center().x, At(-100.f, 0.f).x, 1e-3f);
    script.Frame().TouchMove(0, At(100.f, 50.f));  // off the slider vertically still drags
    Frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    script.Frame().TouchMove(0, At(500.f, 0.f));  // past the end
    script.Frame().TouchUp(0, At(500.f, 0.f));
    Frames(2);
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_EQ(handler->calls, (Calls{"SetFloat 0.25", "SetFloat 0.75", "SetFloat 1"}));
}

TEST_F(SliderDrag, GrabbedHandleKeepsItsOffsetAndWholeNumbersSnap) {
    slider->setValue(0.5f);
    handler->calls.clear();
    script.Frame().TouchDown(0, At(10.f, 0.f));  // on the handle, right of its centre
    Frame();
    EXPECT_EQ(slider->value(), 0.5f);
    script.Frame().TouchMove(0, At(50.f, 0.f));
    Frame();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    script.Frame().TouchUp(0, At(50.f, 0.f));
    Frame();

    slider->setMaxValue(10.f);
    slider->setWholeNumbers(true);
    slider->direction = SliderDirection::RightToLeft;
    slider->setValue(0.f);
    handler->calls.clear();
    script.Frame().TouchDown(0, At(200.f - 123.f, 0.f));  // 30.75 % from the right end
    script.Frame().TouchUp(0, At(200.f - 123.f, 0.f));
    Frames(2);
    EXPECT_EQ(slider->value(), 3.f);
    EXPECT_EQ(handler->calls, (Calls{"SetFloat 3"}));
}

TEST_F(UiFixture, InputFieldTakesFocusTypingAndItsCharacterLimit) {
    InputField* field = nullptr;
    Text* shown = nullptr;
    GameObject* other = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        GameObject& go = Panel(s, "NameField", root, {0.f, 100.f}, {300.f, 50.f});
        field = &go.AddComponent<InputField>();
        shown = &s.CreateObjectWith<RectTransform>("Text", RectOf(go)).AddComponent<Text>();
        field->textComponent = shown;
        field->characterLimit = 6;
        field->onEndEdit.AddPersistentDynamicCall(*handler, "SetText");
        other = &Panel(s, "Background", root, {0.f, -200.f}, {300.f, 100.f});
    });
    field->setText("Ann");
    EXPECT_EQ(shown->text, "Ann");

    Tap(At(0.f, 100.f));
    EXPECT_EQ(events.currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textEntry());
    EXPECT_EQ(field->caretPosition(), 3);

    script.Frame().Type("e-Marie");  // only three more fit
    Frame();
    EXPECT_EQ(field->text(), "Anne-M");
    script.Frame().Type("\b\b");
    Frame();
    EXPECT_EQ(field->text(), "Anne");
    script.Frame().KeyDown(KeyCode::Home);
    script.Frame().KeyUp(KeyCode::Home).Type("\xC3\x89");  // typed at the caret, a character of two bytes
    Frames(2);
    EXPECT_EQ(field->text(),
              "\xC3\x89"
              "Anne");
    EXPECT_EQ(shown->text, field->text());
    EXPECT_TRUE(handler->calls.empty());

    // Pressing elsewhere takes the focus away and ends the edit.
    Tap(At(0.f, -200.f));
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(Input::textEntry());
    EXPECT_EQ(handler->calls, (Calls{"SetText \xC3\x89"
                                     "Anne"}));
    script.Frame().Type("zzz");  // no field has the focus
    Frame();
    EXPECT_EQ(field->text(),
              "\xC3\x89"
              "Anne");

    // Enter ends the edit as well; a hidden field loses the focus.
    Tap(At(0.f, 100.f));
    script.Frame().Type("\b\n");
    Frame();
    EXPECT_EQ(field->text(),
              "\xC3\x89"
              "Ann");
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(handler->calls.back(),
              "SetText \xC3\x89"
              "Ann");
    Tap(At(0.f, 100.f));
    field->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(Input::textEntry());
    (void)other;
}

}  // namespace
// The field holds one line: line breaks and other control characters are taken neither when set (a
// stored name) nor when typed or pasted.
TEST_F(UiFixture, InputFieldKeepsToOneLineOfText) {
    InputField* field = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        GameObject& go = Panel(s, "NameField", root, {0.f, 100.f}, {300.f, 50.f});
        field = &go.AddComponent<InputField>();
        field->textComponent = &s.CreateObjectWith<RectTransform>("Text", RectOf(go)).AddComponent<Text>();
    });
    field->setText(
        "Ann\nBob\r\tC\x7F"
        "\xC2\x85"
        "D\xE2\x80\xA8"
        "E");
    EXPECT_EQ(field->text(), "AnnBobCDE");
    EXPECT_EQ(field->textComponent->text, "AnnBobCDE");
    EXPECT_EQ(field->caretPosition(), 9);
    Tap(At(140.f, 100.f));  // past the text's end, where the caret goes
    script.Frame().Type(
        "\tx\x1B"
        "\xC2\x9B"
        "y\xE2\x80\xA9"
        "z");
    Frame();
    EXPECT_EQ(field->text(), "AnnBobCDExyz");
}

}  // namespace uitest

namespace uitest {
namespace {

// A button, a slider whose handle is its tinted graphic, and a toggle whose switch and check mark are.
struct ControlLooks : UiFixture {
    Button* button = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    Image *face = nullptr, *handle = nullptr, *offLook = nullptr, *onLook = nullptr;
    const Color faceColour = Color(0.4f, 0.3f, 0.2f, 1.f);

    void SetUp() override {
        UiFixture::SetUp();
        Build([&](Scene& s, RectTransform& root) {
            GameObject& b = Panel(s, "Button", root, {-300.f, 0.f}, {200.f, 80.f});
            face = b.GetComponent<Image>();
            face->color = faceColour;
            button = &b.AddComponent<Button>();
            button->targetGraphic = face;

            GameObject& sl = Panel(s, "Slider", root, {100.f, 0.f}, {300.f, 40.f});
            slider = &sl.AddComponent<Slider>();
            GameObject& knob = Element(s, "Handle", *RectOf(sl), {0.f, 0.5f}, {}, {40.f, 40.f});
            handle = &knob.AddComponent<Image>();
            slider->handleRect = RectOf(knob);
            slider->targetGraphic = handle;

            GameObject& t = Panel(s, "Toggle", root, {0.f, -200.f}, {120.f, 60.f});
            offLook = t.GetComponent<Image>();
            onLook = &Element(s, "Check", *RectOf(t), {0.5f, 0.5f}, {}, {40.f, 40.f}).AddComponent<Image>();
            toggle = &t.AddComponent<Toggle>();
            toggle->graphic = onLook;
            toggle->targetGraphic = offLook;
            toggle->setIsOn(true);
        });
        Frame();
    }
    Color Drawn(const Graphic* g) const {
        for (const CanvasDrawItem& item : canvas->DrawList())
            if (item.graphic == g) return item.color;
        return Color::clear();
    }
};

TEST_F(ControlLooks, StatesTintTheControlsGraphics) {
    const ColorBlock& c = button->colors;
    EXPECT_EQ(Drawn(face), faceColour * c.normal);

    script.Frame().MouseMove(At(-300.f, 0.f));  // hovering
    Frame();
    EXPECT_EQ(Drawn(face), faceColour * c.highlighted);
    EXPECT_EQ(Drawn(handle), Color::white() * slider->colors.normal);

    script.Frame().MouseDown(0, At(-300.f, 0.f));  // held down over it
    Frame();
    EXPECT_EQ(Drawn(face), faceColour * c.pressed);
    script.Frame().MouseMove(At(-300.f, 200.f));  // still held, moved off: no longer pressed, not hovered
    Frame();
    EXPECT_EQ(Drawn(face), faceColour * c.normal);
    script.Frame().MouseUp(0, At(-300.f, 200.f));
    Frame();

    button->interactable = false;
    script.Frame().MouseMove(At(-300.f, 0.f));
    Frame();
    EXPECT_EQ(Drawn(face), faceColour * c.disabled);

    // A slider's handle shows its slider's state; a toggle tints its switch and its check mark together.
    script.Frame().MouseDown(0, At(-50.f, 0.f));
    Frame();
    EXPECT_EQ(Drawn(handle), slider->colors.pressed);
    script.Frame().MouseUp(0, At(-50.f, 0.f));
    script.Frame().MouseMove(At(0.f, -200.f));
    Frames(2);
    EXPECT_EQ(Drawn(handle), slider->colors.normal);
    EXPECT_EQ(Drawn(offLook), toggle->colors.highlighted);
    EXPECT_EQ(Drawn(onLook), toggle->colors.highlighted);
}

TEST_F(ControlLooks, ATouchScreenPressesButNeverHovers) {
    script.Frame().TouchDown(0, At(-300.f, 0.f));
    Frame();
    EXPECT_EQ(Drawn(face), faceColour * button->colors.pressed);
    script.Frame().TouchUp(0, At(-300.f, 0.f));
    Frames(2);
    EXPECT_EQ(Drawn(face), faceColour * button->colors.normal);
}

// A name field with every part of its look: placeholder, focus frame, caret, selection and count.
struct NameField : UiFixture {
    InputField* field = nullptr;
    Text *shown = nullptr, *placeholder = nullptr, *count = nullptr;
    Image* frame = nullptr;
    RectTransform *caret = nullptr, *selection = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        Build([&](Scene& s, RectTransform& root) {
            GameObject& go = Panel(s, "NameField", root, {0.f, 100.f}, {300.f, 50.f});
            field = &go.AddComponent<InputField>();
            GameObject& text = Element(s, "Text", *RectOf(go), {0.5f, 0.5f}, {}, {280.f, 40.f});
            shown = &text.AddComponent<Text>();
            shown->alignment = TextAnchor::MiddleLeft;
            shown->fontSize = 20;
            shown->wrap = false;
            field->textComponent = shown;
            placeholder = &Element(s, "Placeholder", *RectOf(go), {0.5f, 0.5f}, {}, {280.f, 40.f}).AddComponent<Text>();
            placeholder->text = "Your name";
            frame = &Element(s, "Frame", *RectOf(go), {0.5f, 0.5f}, {}, {310.f, 60.f}).AddComponent<Image>();
            caret = RectOf(Element(s, "Caret", *RectOf(text), {0.f, 0.5f}, {}, {2.f, 30.f}));
            caret->gameObject().AddComponent<Image>();
            selection = RectOf(Element(s, "Selection", *RectOf(text), {0.f, 0.5f}, {}, {0.f, 30.f}));
            selection->gameObject().AddComponent<Image>();
            count = &Element(s, "Count", *RectOf(go), {1.f, 0.5f}, {}, {60.f, 40.f}).AddComponent<Text>();
            field->placeholder = placeholder;
            field->focusFrame = frame;
            field->caret = caret;
            field->selectionRect = selection;
            field->countLabel = count;
            field->characterLimit = 6;
            field->onEndEdit.AddPersistentDynamicCall(*handler, "SetText");
            Panel(s, "Background", root, {0.f, -200.f}, {300.f, 100.f});
        });
        Frame();
    }
    void Press(KeyCode key) {
        script.Frame().KeyDown(key);
        script.Frame().KeyUp(key);
        Frames(2);
    }
    void SelectAll() {
        script.Frame().Type("\x01");  // what the desktop input sends for Ctrl+A
        Frame();
    }
    float CaretX() const { return caret->anchoredPosition().x; }
};

TEST_F(NameField, LooksShowEmptinessFocusAndTheLimit) {
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_FALSE(frame->enabled());
    EXPECT_FALSE(caret->gameObject().activeSelf());
    EXPECT_FALSE(count->enabled());

    Tap(At(0.f, 100.f));
    EXPECT_TRUE(frame->enabled());
    EXPECT_TRUE(caret->gameObject().activeSelf());  // shown at once on focus
    EXPECT_NEAR(CaretX(), 0.f, 1e-3f);
    EXPECT_EQ(count->text, "0/6");

    script.Frame().Type("Rosalind");  // two too many: the six typed first stay
    Frame();
    EXPECT_EQ(field->text(), "Rosali");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(count->text, "6/6");
    EXPECT_NEAR(CaretX(), shown->WidthOf("Rosali"), 1e-3f);
    script.Frame().Type("n");
    Frame();
    EXPECT_EQ(field->text(), "Rosali");

    Press(KeyCode::Home);
    EXPECT_NEAR(CaretX(), 0.f, 1e-3f);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    EXPECT_NEAR(CaretX(), shown->WidthOf("Ro"), 1e-3f);

    Tap(At(0.f, -200.f));
    EXPECT_FALSE(frame->enabled());
    EXPECT_FALSE(caret->gameObject().activeSelf());
    EXPECT_FALSE(count->enabled());
    EXPECT_EQ(handler->calls, (Calls{"SetText Rosali"}));
}

TEST_F(NameField, EditingKeysAndSelectAll) {
    field->setText("Ann");
    Tap(At(0.f, 100.f));

    struct Step {
        const char* what;
        KeyCode key;
        const char* typed;
        const char* text;
        int caret;
    };
    const Step steps[] = {
        {"Home", KeyCode::Home, "", "Ann", 0},
        {"Delete at the caret", KeyCode::Delete, "", "nn", 0},
        {"End", KeyCode::End, "", "nn", 2},
        {"Left", KeyCode::LeftArrow, "", "nn", 1},
        {"typing at the caret", KeyCode::None, "a", "nan", 2},
        {"Right", KeyCode::RightArrow, "", "nan", 3},
        {"Right at the end stays", KeyCode::RightArrow, "", "nan", 3},
        {"Ctrl+A, then typing replaces all", KeyCode::None,
         "\x01"
         "Bo",
         "Bo", 2},
        {"Ctrl+A, then Backspace clears", KeyCode::None, "\x01\b", "", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.key != KeyCode::None) Press(s.key);
        if (*s.typed) {
            script.Frame().Type(s.typed);
            Frame();
        }
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(field->caretPosition(), s.caret);
        EXPECT_FALSE(field->hasSelection());
    }

    // A selection shows over the text in place of the caret; Left collapses it to its start.
    field->setText("Maude");
    SelectAll();
    EXPECT_TRUE(field->hasSelection());
    EXPECT_TRUE(selection->gameObject().activeSelf());
    EXPECT_FALSE(caret->gameObject().activeSelf());
    EXPECT_NEAR(selection->sizeDelta().x, shown->WidthOf("Maude"), 1e-3f);
    script.Frame().Type("\x7F");  // a control character is no text and leaves the selection
    Frame();
    EXPECT_EQ(field->text(), "Maude");
    Press(KeyCode::LeftArrow);
    EXPECT_FALSE(selection->gameObject().activeSelf());
    EXPECT_EQ(field->caretPosition(), 0);
    SelectAll();
    Press(KeyCode::Delete);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
}

// A press inside the text puts the caret at the nearest boundary between characters, focused or not.
TEST_F(NameField, APressPutsTheCaretWhereItLands) {
    field->setText("Rosali");
    const float left = -140.f;  // the text's box, 280 wide, centred on the field
    struct Case {
        const char* what;
        float x;  // from the box's left edge
        int caret;
    } cases[] = {
        {"before the first letter", 1.f, 0},
        {"just past \"Ro\"", shown->WidthOf("Ro") + 1.f, 2},
        {"just short of \"Ros\"", shown->WidthOf("Ros") - 1.f, 3},
        {"past the end of the text", 270.f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(At(left + c.x, 100.f));
        EXPECT_TRUE(field->isFocused());
        EXPECT_EQ(field->caretPosition(), c.caret);
        EXPECT_NEAR(CaretX(), shown->WidthOf(field->text().substr(0, c.caret)), 1e-3f);
    }
    // The press lands between "o" and "s": what is typed goes there.
    Tap(At(left + shown->WidthOf("Ro") + 1.f, 100.f));
    script.Frame().Type("\b");
    Frame();
    EXPECT_EQ(field->text(), "Rsali");
}

// A held arrow or Delete repeats as editing commands in the typed text (its first press is the key).
TEST_F(NameField, HeldKeysRepeatThroughEditingCommands) {
    field->characterLimit = 0;
    field->setText("Annabel");
    Tap(At(0.f, 100.f));
    const std::string left(1, Input::kTextLeft), right(1, Input::kTextRight), del(1, Input::kTextDeleteForward);
    struct Step {
        const char* what;
        std::string typed;
        const char* text;
        int caret;
    } steps[] = {
        {"Left repeating", left + left + left, "Annabel", 4},
        {"Delete repeating", del + del, "Annal", 4},
        {"Backspace repeating", "\b\b", "Anl", 2},
        {"Right repeating past the end", right + right + right, "Anl", 3},
        {"Left to the start and beyond", left + left + left + left, "Anl", 0},
        {"in order with typing", "x" + left + "y", "yxAnl", 1},
        {"Delete takes a selection", std::string(1, Input::kTextSelectAll) + del, "", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        script.Frame().Type(s.typed);
        Frame();
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(field->caretPosition(), s.caret);
    }
}

// A text wider than its box shows the part around the caret, and the caret stays inside the box.
TEST_F(NameField, ALongTextScrollsToKeepTheCaretInTheBox) {
    field->characterLimit = 0;
    const std::string name = "Bartholomew Fitzwilliam-Smythe of Wolverhampton";
    ASSERT_GT(shown->WidthOf(name), 280.f) << "the fixture must overflow its box";
    Tap(At(0.f, 100.f));
    script.Frame().Type(name);
    Frame();
    EXPECT_EQ(field->text(), name);
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const int first = field->firstVisible();
        // The text component shows the characters from the first visible one, and they fit.
        EXPECT_EQ(shown->text, name.substr(first, shown->text.size()));
        EXPECT_LE(shown->WidthOf(shown->text), 280.f);
        EXPECT_GE(field->caretPosition(), first);
        EXPECT_LE(field->caretPosition(), first + static_cast<int>(shown->text.size()));
        EXPECT_GE(CaretX(), 0.f);
        EXPECT_LE(CaretX(), 280.f);
        EXPECT_NEAR(CaretX(), shown->WidthOf(name.substr(first, field->caretPosition() - first)), 1e-3f);
    };
    EXPECT_GT(field->firstVisible(), 0);
    EXPECT_EQ(shown->text, name.substr(name.size() - shown->text.size())) << "the end, where the caret is";
    check("typed to the end");

    Press(KeyCode::Home);
    EXPECT_EQ(field->firstVisible(), 0);
    check("at the start");
    script.Frame().Type(std::string(20, Input::kTextRight));
    Frame();
    check("moved right through the text");
    Press(KeyCode::End);
    check("back at the end");

    // A press near the box's left edge lands on the first character shown.
    const int first = field->firstVisible();
    Tap(At(-140.f + 1.f, 100.f));
    EXPECT_EQ(field->caretPosition(), first);
    check("pressed at the left edge");

    // Deleting from the end brings the start back into view once all of it fits.
    Press(KeyCode::End);
    script.Frame().Type(std::string(name.size() - 11, '\b'));
    Frame();
    EXPECT_EQ(field->text(), "Bartholomew");
    EXPECT_EQ(field->firstVisible(), 0);
    EXPECT_EQ(shown->text, "Bartholomew");

    // Out of focus the field shows its start.
    script.Frame().Type(" Fitzwilliam-Smythe of Wolverhampton");
    Frame();
    Tap(At(0.f, -200.f));
    EXPECT_EQ(field->firstVisible(), 0);
    EXPECT_EQ(shown->text, name.substr(0, shown->text.size()));
    EXPECT_LE(shown->WidthOf(shown->text), 280.f);
}

}  // namespace
}  // namespace uitest
