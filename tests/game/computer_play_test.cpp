// Whole frames against the computer, headless, on the game's own scene with real physics: a scripted
// human against the computer at each strength, in each game type the computer plays, over a few seeds.
// Every frame must reach its result within a bound of shots, with one strike per computer turn (counted
// by the shots and by the program's own log line) and no ball ever left off the table.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "tests/support/played_match.h"

namespace feltline::testing {
namespace {

constexpr int kMaxShots = 240;  // a frame between these two ends far sooner

class ComputerFrames : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(ComputerFrames, EndInAResultWithOneStrikePerComputerTurnAndEveryBallOnTheTable) {
    const auto [gameType, difficulty, seed] = GetParam();
    PlayedMatch match(static_cast<uint64_t>(seed));
    match.Start(gameType, difficulty);
    const PlayedMatch::Result r = match.PlayFrame(kMaxShots);
    EXPECT_TRUE(r.decided) << r.humanShots << " human and " << r.computerShots << " computer shots without a result";
    EXPECT_EQ(r.faults, "");
    EXPECT_GT(r.computerShots, 0);
    EXPECT_EQ(r.computerLogLines, r.computerShots);
}

// Runs frames, the scripted human playing its turns, until `done` holds or this much game time has
// passed; whether it held.
template <class F>
bool RunUntil(PlayedMatch& m, F done, double seconds = 120.0) {
    const double start = m.engine.time();
    while (!done()) {
        if (m.engine.time() - start > seconds) return false;
        m.PlayHumanIfDue();
        m.engine.Tick(PlayedMatch::kFrame);
    }
    return true;
}

bool Stepping(const GameController& g) {
    return g.IsInvoking("AiAimStep") || g.IsInvoking("AiRailSweepStep") || g.IsInvoking("AiStrokeStep");
}

// While the computer aims and strokes: its view, its cue turning and drawn back, the screen kept awake,
// no aim controls, no guide for the human, and the note on show.
TEST(ComputerTurn, ShowsTheComputersViewAndCueAndNoAimControls) {
    PlayedMatch m(11);
    m.Start(0, 1);
    GameController& g = *m.game;
    ASSERT_TRUE(RunUntil(m, [&] { return g.opponentTurn && g.breakDone && g.IsInvoking("AiAimStep"); }));
    const float yaw = g.cueYaw;
    for (int i = 0; i < 12; ++i) m.engine.Tick(PlayedMatch::kFrame);  // past the first step, 0.1 s in
    EXPECT_NE(g.cueYaw, yaw) << "the cue turns";
    EXPECT_NEAR(eng::Mathf::DeltaAngle(g.cueRoot->eulerAngles().y, g.cueYaw), 0.f, 1e-3f);
    EXPECT_TRUE(g.aimingCueObject->activeSelf());
    EXPECT_FALSE(g.aimControlsPrimary->activeSelf());
    EXPECT_FALSE(g.aimControlsSecondary->activeSelf());
    EXPECT_FALSE(g.aimLineRenderer->enabled()) << "no guide on the computer's turn";
    EXPECT_FALSE(g.cueBallPathObject->activeSelf());
    EXPECT_EQ(g.cameraTransform->parent(), &*g.opponentCameraAnchor);
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
    EXPECT_TRUE(g.messagePanel->activeSelf());
    ASSERT_TRUE(RunUntil(
        m, [&] { return g.cuePullBack > 0.5f; }, 30.0));
    EXPECT_TRUE(g.aimingCueObject->activeSelf()) << "the cue is drawn back in view";
    ASSERT_TRUE(RunUntil(
        m, [&] { return !g.ballsStopped; }, 30.0));
    EXPECT_FALSE(g.aimingCueObject->activeSelf() && g.cuePullBack > 0.f) << "struck: the cue is put away";
}

// A new rack or leaving the match while the computer aims or strokes: nothing of it strikes afterwards.
TEST(ComputerTurn, ANewRackOrLeavingTheMatchStopsTheComputer) {
    for (const bool leave : {false, true}) {
        for (const char* step : {"AiAimStep", "AiStrokeStep"}) {
            SCOPED_TRACE(::testing::Message() << (leave ? "leaving during " : "new rack during ") << step);
            PlayedMatch m(11);
            m.Start(0, 2);
            GameController& g = *m.game;
            ASSERT_TRUE(RunUntil(m, [&] { return g.opponentTurn && g.breakDone && g.IsInvoking(step); }));
            if (leave) g.QuitToMainMenu();
            else g.StartNewRack();
            const int shots = g.shotsThisRack;
            // Longer than any step of the old turn would take, shorter than the new rack's break.
            m.engine.RunFor(3.f, PlayedMatch::kFrame);
            EXPECT_FALSE(Stepping(g));
            EXPECT_EQ(g.shotsThisRack, shots);
            EXPECT_LT(g.cueBallBody->velocity().magnitude(), 0.1f);
        }
    }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, int, int>>& info) {
    static const char* const types[] = {"EightBall", "NineBall", "Variant"};
    return std::string(types[std::get<0>(info.param)]) + "Strength" + std::to_string(std::get<1>(info.param)) + "Seed" +
           std::to_string(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Matches, ComputerFrames,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2),
                                            ::testing::Values(11, 12)),
                         Name);

}  // namespace
}  // namespace feltline::testing
