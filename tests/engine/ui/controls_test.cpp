/*
 * Builds a slider, a toggle and a button on a test canvas and checks when their listeners run, in
 * what order and with which arguments. The tests drive the controls through setters or a direct
 * OnPointerClick, so no touch script or hit testing takes part. Calls wired by method name land on
 * the fixture's handler, which records them as text such as "SetInt 3", while lambdas cover
 * listeners added from code. The record grows until a test clears it, so an expectation covers
 * everything since the last clear.
 */
#include "engine/core/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using Calls = std::vector<std::string>;

// The pointers are borrowed from components created in the scene; the fixture never deletes them.
// They are null until SetUp has run Build.
struct Controls : UiFixture {
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    Button* button = nullptr;
    Image* check = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        Build([&](Scene& s, RectTransform& root) {
            slider = &Panel(s, "Slider", root, {0.f, -100.f}, {400.f, 40.f}).AddComponent<Slider>();
            GameObject& t = Panel(s, "Toggle", root, {0.f, 0.f}, {60.f, 60.f});
            toggle = &t.AddComponent<Toggle>();
            check = &Panel(s, "Check", *RectOf(t), {}, {40.f, 40.f}).AddComponent<Image>();
            // The check mark's image follows the toggle's state: enabled when on, disabled when
            // off.
            toggle->graphic = check;
            button = &Panel(s, "Button", root, {0.f, 100.f}, {200.f, 60.f}).AddComponent<Button>();
        });
    }
};

TEST_F(Controls, SliderSetFromCodeRaisesOnlyOnARealChange) {
    slider->onValueChanged.AddPersistentDynamicCall(*handler, "SetFloat");
    struct Step {
        float set;
        float value;
        Calls calls;  // new calls made by this step
    };
    // Order matters, as each step starts from the value the one before it left. Setting 5 raises
    // nothing only because 2 was already clamped to 1.
    const Step steps[] = {
        {0.5f, 0.5f, {"SetFloat 0.5"}},
        {0.5f, 0.5f, {}},            // unchanged
        {2.f, 1.f, {"SetFloat 1"}},  // clamped to the maximum
        {5.f, 1.f, {}},              // clamps to the same value
        {-1.f, 0.f, {"SetFloat 0"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.set);
        handler->calls.clear();
        slider->setValue(st.set);
        EXPECT_EQ(slider->value(), st.value);
        EXPECT_EQ(handler->calls, st.calls);
    }

    slider->setMaxValue(10.f);
    slider->setWholeNumbers(true);
    // Drops whatever the two range changes raised, so the next expectation sees just the setValue
    // calls.
    handler->calls.clear();
    slider->setValue(3.4f);
    slider->setValue(3.2f);  // rounds to the same whole number
    EXPECT_EQ(handler->calls, (Calls{"SetFloat 3"}));
    // There is no clear before this, so the earlier "SetFloat 3" stays in the list. The value 3 no
    // longer fits and becomes 2, which raises the listeners like any other change.
    slider->setMaxValue(2.f);  // the value follows a shrinking range
    EXPECT_EQ(handler->calls, (Calls{"SetFloat 3", "SetFloat 2"}));

    LogCapture log;
    handler->calls.clear();
    // NaN compares unequal even to itself, so a plain "did it change" test would accept it. The
    // slider must keep 2, call nobody and log a message.
    slider->setValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 2.f);
    EXPECT_TRUE(handler->calls.empty());
    EXPECT_TRUE(log.Contains("Slider"));
}

TEST_F(Controls, ListenerThatSnapsItsSliderBackRunsOnceMore) {
    slider->setMaxValue(2.f);
    // With a maximum of 2 the centre is 1. Setting 0.95 calls the listener, which moves the slider
    // to 1 and so gets called again; that second call changes nothing, which ends the chain.
    handler->snapSlider = slider;
    slider->onValueChanged.AddPersistentDynamicCall(*handler, "SnapToCentre");
    slider->setValue(0.95f);
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_EQ(handler->calls, (Calls{"SnapToCentre 0.95", "SnapToCentre 1"}));
    handler->calls.clear();
    slider->setValue(1.5f);  // outside the snap band
    EXPECT_EQ(handler->calls, (Calls{"SnapToCentre 1.5"}));
}

TEST_F(Controls, ListenerThatNeverSettlesIsCutOff) {
    // The maximum must stay above kMaxNestedChanges. The listener adds 1 each time, so clamping at
    // 100 would also end the chain, after 100 calls, and the test would no longer show the
    // cut-off.
    slider->setMaxValue(100.f);
    int calls = 0;
    slider->onValueChanged.AddListener([&](float v) {
        ++calls;
        slider->setValue(v + 1.f);
    });
    LogCapture log;
    slider->setValue(1.f);
    EXPECT_EQ(calls, Selectable::kMaxNestedChanges);
    EXPECT_TRUE(log.Contains("nested changes"));
}

TEST_F(Controls, ToggleCallsItsListenersInOrderOnRealChanges) {
    Calls runtime;
    toggle->onValueChanged.AddPersistentDynamicCall(*handler, "SetBool");
    toggle->onValueChanged.AddPersistentCall(*handler, "Hit");
    // The number recorded is how many handler calls exist at that moment: 2 after the first
    // change, 4 after the second because the record is not cleared between them.
    toggle->onValueChanged.AddListener([&](bool on) {
        // The scene's calls have run by the time a code listener runs.
        runtime.push_back(std::to_string(handler->calls.size()) + (on ? " on" : " off"));
    });
    toggle->setIsOn(true);
    EXPECT_EQ(handler->calls, (Calls{"SetBool true", "Hit"}));
    EXPECT_EQ(runtime, (Calls{"2 on"}));
    EXPECT_TRUE(check->enabled());
    toggle->setIsOn(true);  // already on: nothing
    EXPECT_EQ(handler->calls.size(), 2u);
    toggle->OnPointerClick({});  // a click flips it
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(handler->calls, (Calls{"SetBool true", "Hit", "SetBool false", "Hit"}));
    EXPECT_EQ(runtime, (Calls{"2 on", "4 off"}));
}

// One click calls a fixed int, a fixed string, a fixed float, a fixed bool and no argument, in order.
TEST_F(Controls, ListenerListCallsFixedArgumentsAndTheControlsValue) {
    button->onClick.AddPersistentCall(*handler, "SetInt", 3);
    button->onClick.AddPersistentCall(*handler, "SetText", std::string("Settings"));
    button->onClick.AddPersistentCall(*handler, "SetFloat", 0.25f);
    button->onClick.AddPersistentCall(*handler, "SetFloat", 2);  // a whole number widens to a float
    button->onClick.AddPersistentCall(*handler, "SetBool", true);
    button->onClick.AddPersistentCall(*handler, "Hit");
    button->OnPointerClick({});
    EXPECT_EQ(handler->calls,
              (Calls{"SetInt 3", "SetText Settings", "SetFloat 0.25", "SetFloat 2", "SetBool true", "Hit"}));

    handler->calls.clear();
    slider->onValueChanged.AddPersistentDynamicCall(*handler, "SetFloat");
    slider->onValueChanged.AddPersistentCall(*handler, "SetInt", 7);  // a fixed value ignores the slider's
    slider->setValue(0.75f);
    EXPECT_EQ(handler->calls, (Calls{"SetFloat 0.75", "SetInt 7"}));
}

TEST_F(Controls, WrongCallsAreRejectedWhenTheSceneIsBuilt) {
    struct Case {
        const char* what;
        // Wrapped in a function so that the bad call runs inside EXPECT_THROW and not while the
        // table is being built.
        std::function<void()> add;
    };
    // Dynamic calls need a matching parameter type: a slider's float is refused by an int method,
    // although a fixed int is accepted for a float one.
    const Case cases[] = {
        {"unknown method", [&] { button->onClick.AddPersistentCall(*handler, "NoSuchMethod"); }},
        {"missing argument", [&] { button->onClick.AddPersistentCall(*handler, "SetInt"); }},
        {"argument to a method without one",
         [&] { button->onClick.AddPersistentCall(*handler, "Hit", std::string("x")); }},
        {"string for an int", [&] { button->onClick.AddPersistentCall(*handler, "SetInt", std::string("3")); }},
        {"slider value to an int", [&] { slider->onValueChanged.AddPersistentDynamicCall(*handler, "SetInt"); }},
        {"toggle value to a float", [&] { toggle->onValueChanged.AddPersistentDynamicCall(*handler, "SetFloat"); }},
        {"method of another type", [&] { button->onClick.AddPersistentCall(*canvas->rectTransform(), "Hit"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case makes the count of 1 mean one message per rejected call.
        LogCapture log;
        EXPECT_THROW(c.add(), std::invalid_argument);
        EXPECT_EQ(log.count(), 1);
    }
    // A rejected call must leave no entry behind in the list it was meant for.
    EXPECT_EQ(button->onClick.persistentCallCount(), 0);
    EXPECT_EQ(slider->onValueChanged.persistentCallCount(), 0);
    EXPECT_EQ(toggle->onValueChanged.persistentCallCount(), 0);
}

TEST_F(Controls, AThrowingListenerDoesNotStopTheOthers) {
    Calls runtime;
    // Fail goes first so that a persistent call and a code listener both come after the exception.
    button->onClick.AddPersistentCall(*handler, "Fail");
    button->onClick.AddPersistentCall(*handler, "Hit");
    button->onClick.AddListener([&] { runtime.push_back("ran"); });
    LogCapture log;
    button->OnPointerClick({});
    EXPECT_EQ(handler->calls, (Calls{"Fail", "Hit"}));
    EXPECT_EQ(runtime, (Calls{"ran"}));
    // The log has to name the failing call by type and method and also carry the exception's own
    // text.
    EXPECT_TRUE(log.Contains("Handler.Fail"));
    EXPECT_TRUE(log.Contains("handler failed on purpose"));
}

}  // namespace
}  // namespace uitest
