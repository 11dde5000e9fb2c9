// Whole frames against the computer, headless, on the game's own scene with real physics: a scripted
// human against the computer at each strength, in each game type the computer plays, over a few seeds.
// Every frame must reach its result within a bound of shots, with one strike per computer turn (counted
// by the shots and by the program's own log line) and no ball ever left off the table.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/log.h"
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

std::string Name(const ::testing::TestParamInfo<std::tuple<int, int, int>>& info) {
    static const char* const types[] = {"EightBall", "NineBall", "Variant"};
    return std::string(types[std::get<0>(info.param)]) + "Strength" + std::to_string(std::get<1>(info.param)) +
           "Seed" + std::to_string(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Matches, ComputerFrames,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2),
                                            ::testing::Values(11, 12)),
                         Name);

}  // namespace
}  // namespace feltline::testing
