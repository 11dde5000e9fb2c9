// The display components in the whole game scene: the hidden ten-tap switch on the menu's logo, and the
// statistics labels, which show the current figures whenever their screen opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/screens/frame_rate_display.h"
#include "game/screens/message_dialog.h"
#include "tests/content/screens_fixture.h"
#include "tests/support/startup_log.h"

using namespace feltline;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Each test boots the whole game scene and reaches the main menu before its body runs. Members are
// destroyed in reverse order of declaration, so the input and physics systems go before the engine
// they were built on, and the input system before the scripted input it points to. Keep that order
// when adding members.
class DisplayInGame : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetSize(1136, 640);
        screens_test::UseGeneratedAssets();
        // The process id keeps test processes running side by side out of each other's saved data.
        dataDir_ = std::filesystem::temp_directory_path() / ("feltline_display_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        eng::PlayerPrefs::SetDataDirectory(dataDir_);
        // The controller's statics and the dialog's message outlive a test within one process, so
        // both are reset before the scene loads.
        GameController::InitStatics();
        MessageDialog::message.clear();
        eng::Input::Reset();
        physics_ = std::make_unique<eng::PhysicsWorld>(engine);
        inputSystem_ = std::make_unique<eng::InputSystem>(engine, &input_);
        feltline::testing::StartupLog startup;
        scene = &engine.LoadScene(names::kGameScene);
        game = scene->FindAny(names::kCueBall)->GetComponent<GameController>();
        engine.Tick(kFrame);
        ASSERT_NO_THROW(startup.Finish("game scene"));
        // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
        ASSERT_TRUE(SettleOn(names::kMainMenuScreen));
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a failed removal is ignored instead of throwing out of the
        // teardown.
        std::filesystem::remove_all(dataDir_, ec);
    }
    std::string Screen(int index) const { return std::string(names::kScreenNames[index]); }
    // Checks before each tick, so a screen already at rest costs no frame. It gives up after 600
    // frames, ten seconds of game time at kFrame.
    bool SettleOn(int index) {
        for (int i = 0; i < 600; ++i) {
            if (game->currentScreen == Screen(index) && game->transitionProgress == 0.f && game->fadeTarget == 0.f)
                return true;
            engine.Tick(kFrame);
        }
        return false;
    }
    // The name must exist in the scene, because the result is dereferenced at once.
    eng::GameObject& Object(std::string_view name) const { return *scene->FindAny(name); }

    eng::Engine engine;
    eng::Scene* scene = nullptr;
    GameController* game = nullptr;

private:
    std::filesystem::path dataDir_;
    eng::ScriptedInput input_;
    std::unique_ptr<eng::PhysicsWorld> physics_;
    std::unique_ptr<eng::InputSystem> inputSystem_;
};

TEST_F(DisplayInGame, TheTenthTapOnTheLogoRevealsTheFrameRateOnce) {
    auto& logo = *Object("Logo").GetComponent<eng::Button>();
    eng::GameObject& readout = Object(names::kHiddenDisplay);
    auto* text = readout.GetComponent<eng::Text>();
    auto* rate = readout.GetComponent<FrameRateDisplay>();
    const std::string dialog = Screen(names::kDialogScreen);
    for (int tap = 1; tap <= 9; ++tap) {
        logo.onClick.Invoke(&logo);
        engine.Tick(kFrame);
    }
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(rate->enabled());
    EXPECT_NE(game->targetScreen, dialog);
    EXPECT_TRUE(MessageDialog::message.empty());

    // No tick follows this tap before the checks, so the click handler itself must enable both
    // components and set the message.
    logo.onClick.Invoke(&logo);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(rate->enabled());
    EXPECT_EQ(MessageDialog::message, texts::kHiddenDisplayMessage);
    ASSERT_TRUE(SettleOn(names::kDialogScreen));
    game->OnDialogCancel();
    ASSERT_TRUE(SettleOn(names::kMainMenuScreen));

    // The readout counts on; an eleventh tap shows no dialog again.
    MessageDialog::message.clear();
    logo.onClick.Invoke(&logo);
    // One second is about 60 frames of kFrame, which is the rate the readout is then expected to
    // show.
    engine.RunFor(1.f, kFrame);
    EXPECT_TRUE(MessageDialog::message.empty());
    EXPECT_EQ(game->currentScreen, Screen(names::kMainMenuScreen));
    const std::string prefix(texts::kFrameRateLabel);
    // A search limited to position 0 is a starts-with test. It must be fatal, since the next line
    // skips prefix.size() characters of the text.
    ASSERT_EQ(text->text.rfind(prefix, 0), 0u) << text->text;
    // strtod stops at the first character that is not part of a number, so text after the figure
    // would not matter; 59 to 61 passes.
    EXPECT_NEAR(std::strtod(text->text.c_str() + prefix.size(), nullptr), 60.0, 1.0) << text->text;
}

// The labels show the figures of the moment their screen comes on, not those of an earlier visit.
TEST_F(DisplayInGame, TheStatisticsShowTheCurrentFiguresEachTimeTheirScreenOpens) {
    // Returns a reference to the label's own text, so each call reads what the label holds at that
    // moment.
    auto label = [&](std::string_view field) -> const std::string& {
        return Object(std::string("StatValue") + std::string(field)).GetComponent<eng::Text>()->text;
    };
    eng::GameObject& screen = Object(std::string(names::kScreenPrefix) + Screen(names::kStatisticsScreen));
    // Stops at the first frame in which the screen is active, without waiting for the transition
    // to end, so the figures must be in place by then. The ASSERT leaves only this lambda, not the
    // test.
    auto open = [&] {
        game->GoToScreen(Screen(names::kStatisticsScreen));
        for (int i = 0; i < 600 && !screen.activeInHierarchy(); ++i) engine.Tick(kFrame);
        ASSERT_TRUE(screen.activeInHierarchy());
    };
    GameController::pottedTotal = 17;
    GameController::bestOrderScore = 240;
    GameController::playTimeText = "1h 02m";
    open();
    EXPECT_EQ(label(names::fields::kPottedTotal), "17");
    EXPECT_EQ(label(names::fields::kBestOrderScore), "240");
    EXPECT_EQ(label(names::fields::kPlayTimeText), "1h 02m");
    game->GoToScreen(Screen(names::kMainMenuScreen));
    // If the statistics screen were still active at the next open(), its loop would end without a
    // tick and the old figures would be read.
    ASSERT_TRUE(SettleOn(names::kMainMenuScreen));

    // As a reset of the statistics leaves them.
    GameController::pottedTotal = 0;
    GameController::bestOrderScore = 0;
    GameController::playTimeText.clear();
    open();
    // A count of zero is shown as a digit, while an empty play time leaves its label blank.
    EXPECT_EQ(label(names::fields::kPottedTotal), "0");
    EXPECT_EQ(label(names::fields::kBestOrderScore), "0");
    EXPECT_EQ(label(names::fields::kPlayTimeText), "");
}

}  // namespace
