// The small display components: labels and toggles that read a field by name, the frame-rate readout,
// and the pulses, bobbing, grow-in and page slide that run on real time while the game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/bobbing_arrow.h"
#include "game/screens/canvas_alpha_pulse.h"
#include "game/screens/field_value_label.h"
#include "game/screens/frame_rate_display.h"
#include "game/screens/grow_in.h"
#include "game/screens/setting_toggle.h"
#include "game/screens/spin_pulse.h"
#include "game/screens/two_page_slider.h"
#include "tests/game/test_scene.h"

namespace feltline {

// A component with fields to show, as the scene names them.
class FieldHolder : public eng::Behaviour {
public:
    bool flag = false;
    int count = 0;
    std::string note;
};

ENG_REGISTER_TYPE(FieldHolder, eng::Behaviour) {
    type.Field("flag", &FieldHolder::flag);
    type.Field("count", &FieldHolder::count);
    type.Field("note", &FieldHolder::note);
}

namespace {

constexpr float kFrame = 1.f / 60.f;

class FieldReaders : public ::testing::Test {
protected:
    // A holder, a label of `field` and a toggle of `field` (built in state `toggleOn`, with its off look).
    void Build(std::string field, bool toggleOn, bool flag) {
        engine.LoadScene("fields", [&](eng::Scene& s) {
            holder = &s.CreateObject("Holder").AddComponent<FieldHolder>();
            holder->flag = flag;
            eng::GameObject& labelObject = s.CreateObjectWith<eng::RectTransform>("Label");
            label = &labelObject.AddComponent<eng::Text>();
            label->text = "as built";
            auto& reader = labelObject.AddComponent<FieldValueLabel>();
            reader.sourceObject = &holder->gameObject();
            reader.componentName = "FieldHolder";
            reader.fieldName = field;

            toggleObject = &s.CreateObjectWith<eng::RectTransform>("Toggle");
            eng::GameObject& off =
                s.CreateObjectWith<eng::RectTransform>(std::string(names::kToggleOffLook), &toggleObject->transform());
            offLook = &off.AddComponent<eng::Image>();
            offLook->setEnabled(!toggleOn);
            toggle = &toggleObject->AddComponent<eng::Toggle>();
            toggle->setIsOn(toggleOn);
            toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
            auto& setting = toggleObject->AddComponent<SettingToggle>();
            setting.sourceObject = &holder->gameObject();
            setting.componentName = "FieldHolder";
            setting.fieldName = field;
        });
        engine.Tick(kFrame);
    }

    eng::Engine engine;
    FieldHolder* holder = nullptr;
    eng::Text* label = nullptr;
    eng::GameObject* toggleObject = nullptr;
    eng::Toggle* toggle = nullptr;
    eng::Image* offLook = nullptr;
    std::vector<bool> heard;  // the toggle's value-changed calls
};

// On each enable the toggle takes the flag's state. Only a real change calls the listeners (the scene's
// handler and the off look's switch), once.
TEST_F(FieldReaders, AToggleFollowsItsFlagAndCallsListenersOnlyOnAChange) {
    struct Case {
        bool builtOn, flag;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << "built " << c.builtOn << ", flag " << c.flag);
        heard.clear();
        Build("flag", c.builtOn, c.flag);
        EXPECT_EQ(toggle->isOn(), c.flag);
        EXPECT_EQ(offLook->enabled(), !c.flag);
        if (c.builtOn == c.flag) EXPECT_TRUE(heard.empty());
        else EXPECT_EQ(heard, std::vector<bool>{c.flag});
    }
    // Each time the object is switched on again, it reads the flag again.
    heard.clear();
    toggleObject->SetActive(false);
    holder->flag = false;
    toggleObject->SetActive(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(offLook->enabled());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

// A field that is not there: the label shows nothing, the toggle stays as it is; each says so once.
TEST_F(FieldReaders, AnUnknownFieldGivesAnEmptyLabelAndAnUntouchedToggleLoggedOnce) {
    eng::LogCapture log;
    Build("noSuchField", true, false);
    engine.RunFor(0.5f, kFrame);
    toggleObject->SetActive(false);
    toggleObject->SetActive(true);
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count(), 2) << log.text();
    EXPECT_TRUE(log.Contains("noSuchField"));
}

TEST_F(FieldReaders, ALabelShowsItsFieldsCurrentTextAndNothingForNoValue) {
    Build("count", false, false);
    EXPECT_EQ(label->text, "0");
    holder->count = 42;
    engine.Tick(kFrame);
    EXPECT_EQ(label->text, "42");

    Build("note", false, false);
    EXPECT_EQ(label->text, "");  // an empty text holds no value
    holder->note = "Paused";
    engine.Tick(kFrame);
    EXPECT_EQ(label->text, "Paused");
}

// The readout is the mean frame rate of half a second of game time. A paused frame has no game time and
// is left out, so the first readout after a pause is a number.
TEST(FrameRate, TheReadoutAfterAPauseIsTheRateNotNaN) {
    eng::Engine engine;
    eng::Text* text = nullptr;
    engine.LoadScene("rate", [&](eng::Scene& s) {
        eng::GameObject& go = s.CreateObjectWith<eng::RectTransform>("Readout");
        text = &go.AddComponent<eng::Text>();
        go.AddComponent<FrameRateDisplay>();
    });
    auto readout = [&] {
        const std::string prefix(texts::kFrameRateLabel);
        EXPECT_EQ(text->text.rfind(prefix, 0), 0u) << text->text;
        return std::strtod(text->text.c_str() + prefix.size(), nullptr);
    };
    engine.RunFor(0.3f, kFrame);
    engine.setTimeScale(0.f);
    engine.RunFor(1.f, kFrame);
    engine.setTimeScale(1.f);
    engine.RunFor(0.25f, kFrame);
    const double rate = readout();
    EXPECT_TRUE(std::isfinite(rate)) << text->text;
    EXPECT_NEAR(rate, 60.0, 0.5);
    // Slow motion does not change the rate of frames drawn (two intervals: the second is all slow).
    engine.setTimeScale(0.5f);
    engine.RunFor(2.1f, 1.f / 30.f);
    EXPECT_NEAR(readout(), 30.0, 0.5);
}

// Paused, the pulses and the bobbing keep their swing on real time, within their ranges; the spinner's
// turning is on game time and stands still while its size still pulses.
TEST(Pulses, SwingOnRealTimeWithinTheirRangesWhileTheSpinnerStandsStill) {
    eng::Engine engine;
    eng::CanvasGroup* group = nullptr;
    eng::RectTransform* arrows[2] = {};
    eng::Transform* spinner = nullptr;
    engine.LoadScene("pulses", [&](eng::Scene& s) {
        eng::GameObject& pulse = s.CreateObjectWith<eng::RectTransform>("Pulse");
        group = &pulse.AddComponent<eng::CanvasGroup>();
        pulse.AddComponent<CanvasAlphaPulse>();
        for (int i = 0; i < 2; ++i) {
            eng::GameObject& arrow = s.CreateObjectWith<eng::RectTransform>("Arrow" + std::to_string(i));
            arrows[i] = eng::RectOf(arrow);
            arrows[i]->setAnchoredPosition({25.f, 8.f});
            arrow.AddComponent<BobbingArrow>().lowRange = i == 0;
        }
        eng::GameObject& spin = s.CreateObject("Spinner");
        spinner = &spin.transform();
        spin.transform().setLocalScale({1.f, 1.f, 3.f});
        spin.AddComponent<SpinPulse>().axis = {0.f, 0.f, -50.f};
    });
    engine.RunFor(0.5f, kFrame);
    const eng::Quaternion turned = spinner->localRotation();
    EXPECT_GT(eng::Quaternion::Angle(eng::Quaternion::identity(), turned), 150.f);  // 350 degrees a second
    engine.setTimeScale(0.f);
    float alpha[2] = {2.f, -1.f}, x[2][2] = {{99.f, -99.f}, {99.f, -99.f}}, size[2] = {9.f, -9.f};
    for (int i = 0; i < 180; ++i) {
        engine.Tick(kFrame);
        alpha[0] = std::min(alpha[0], group->alpha), alpha[1] = std::max(alpha[1], group->alpha);
        for (int a = 0; a < 2; ++a) {
            x[a][0] = std::min(x[a][0], arrows[a]->anchoredPosition().x);
            x[a][1] = std::max(x[a][1], arrows[a]->anchoredPosition().x);
            EXPECT_EQ(arrows[a]->anchoredPosition().y, 8.f);
        }
        const eng::Vector3 scale = spinner->localScale();
        size[0] = std::min(size[0], scale.x), size[1] = std::max(size[1], scale.x);
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, 3.f);
    }
    // Three seconds: the alpha and the arrows swing many times; the size at least once over.
    EXPECT_NEAR(alpha[0], 0.5f, 0.03f);
    EXPECT_NEAR(alpha[1], 1.f, 0.03f);
    EXPECT_NEAR(x[0][0], 0.f, 0.6f);
    EXPECT_NEAR(x[0][1], 10.f, 0.6f);
    EXPECT_NEAR(x[1][0], 40.f, 0.6f);
    EXPECT_NEAR(x[1][1], 50.f, 0.6f);
    EXPECT_NEAR(size[0], 0.8f, 0.02f);
    EXPECT_NEAR(size[1], 1.2f, 0.02f);
    EXPECT_LT(eng::Quaternion::Angle(turned, spinner->localRotation()), 1e-3f);
}

// ---------------------------------------------------------------- on real time, in the game

class RealTimeMotion : public ::testing::Test {
protected:
    void SetUp() override { t.LoadAndSettle(); }
    eng::GameObject& UiObject(std::string name) {
        return t.scene->CreateObjectWith<eng::RectTransform>(std::move(name), &t.Object(names::kCanvas).transform());
    }
    testing::TestGame t;
};

// Paused, a fading object still fades in from nothing; a growing one grows its width, keeping its height.
TEST_F(RealTimeMotion, GrowInStartsFromNothingEachTimeAlsoWhilePaused) {
    eng::Time::setTimeScale(0.f);
    eng::GameObject& fading = UiObject("Fading");
    fading.SetActive(false);
    auto& group = fading.AddComponent<eng::CanvasGroup>();
    fading.AddComponent<GrowIn>().fade = true;
    eng::GameObject& growing = UiObject("Growing");
    growing.SetActive(false);
    growing.transform().setLocalScale({1.f, 0.7f, 1.f});
    growing.AddComponent<GrowIn>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fading.SetActive(true);
        growing.SetActive(true);
        EXPECT_EQ(group.alpha, 0.f);
        EXPECT_EQ(growing.transform().localScale().x, 0.f);
        t.RunFor(0.3f);
        EXPECT_GT(growing.transform().localScale().x, 0.97f);
        EXPECT_EQ(growing.transform().localScale().y, 0.7f);
        t.RunFor(0.42f);
        EXPECT_GT(group.alpha, 0.94f);
        EXPECT_LE(group.alpha, 1.f);
        fading.SetActive(false);
        growing.SetActive(false);
    }
}

// Page buttons pressed quickly in turn: the pages glide from where they are toward the last one, with no
// jump, and the button of the page in view is hidden.
TEST_F(RealTimeMotion, ThePagesGlideTowardTheLastPagePressed) {
    eng::GameObject& root = UiObject("Pages");
    root.SetActive(false);
    eng::RectTransform* pages[2];
    eng::GameObject* buttons[2];
    const std::string_view pageNames[2] = {names::kFirstPage, names::kSecondPage};
    const std::string_view buttonNames[2] = {names::kFirstPageButton, names::kSecondPageButton};
    for (int i = 0; i < 2; ++i) {
        pages[i] =
            eng::RectOf(t.scene->CreateObjectWith<eng::RectTransform>(std::string(pageNames[i]), &root.transform()));
        pages[i]->setAnchoredPosition({0.f, 20.f});
        buttons[i] = &t.scene->CreateObjectWith<eng::RectTransform>(std::string(buttonNames[i]), &root.transform());
    }
    auto& slider = root.AddComponent<TwoPageSlider>();
    root.SetActive(true);
    t.Tick();
    EXPECT_FALSE(buttons[0]->activeSelf());
    EXPECT_TRUE(buttons[1]->activeSelf());
    EXPECT_EQ(pages[1]->anchoredPosition().x, 1000.f);
    EXPECT_EQ(pages[0]->anchoredPosition().x, 0.f);

    eng::Time::setTimeScale(0.f);
    float last = pages[0]->anchoredPosition().x;
    float biggestStep = 0.f;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            t.Tick();
            const float x = pages[0]->anchoredPosition().x;
            biggestStep = std::max(biggestStep, std::abs(x - last));
            last = x;
            EXPECT_NEAR(pages[1]->anchoredPosition().x - x, 1000.f, 0.01f);
            EXPECT_EQ(pages[0]->anchoredPosition().y, 20.f);
        }
    };
    slider.ShowSecondPage();
    run(0.08f);
    const float turnedAt = last;
    EXPECT_LT(turnedAt, -100.f);  // well on its way
    slider.ShowFirstPage();
    slider.ShowSecondPage();
    slider.ShowFirstPage();
    EXPECT_FALSE(buttons[0]->activeSelf());
    EXPECT_TRUE(buttons[1]->activeSelf());
    run(1.f);
    EXPECT_NEAR(last, 0.f, 1.f);
    // About 1000 units in 0.15 s of smoothing is well under 200 a frame; a jump would be the whole width.
    EXPECT_LT(biggestStep, 200.f);
}

}  // namespace
}  // namespace feltline
