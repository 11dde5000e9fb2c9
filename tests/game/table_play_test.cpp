// Whole shots played headless on the real table: the break, then seeded random shots on whatever the
// table holds (tests/game/soak.h says what the table must look like at rest).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/game/soak.h"

namespace feltline::tabletest {
namespace {

TEST(TablePlay, ABreakEndsWithEveryBallAtRestOnTheClothOrInAPocket) {
    Table table(7);
    PlayBreak(table);
    const float seconds = table.RunUntilRest(kMaxShotSeconds + 1.f);
    EXPECT_LE(seconds, kMaxShotSeconds);
    EXPECT_TRUE(table.game->ballsStopped);
    EXPECT_EQ(TableFaults(table), "");
    int moved = 0;
    for (int n = 1; n <= kBallCount; ++n)
        moved += !table.Ball(n).activeSelf() ||
                 Vector3::Distance(table.Ball(n).transform().position(), table.game->ballSpots[n - 1]) > 1.f;
    EXPECT_GE(moved, 8) << "the rack hardly broke";
    std::cout << "[ figures ] break: at rest after " << seconds << " s of game time, " << table.game->pocketedThisRack
              << " balls pocketed\n";
}

TEST(TablePlay, TheSameSeedPlaysTheSameBreak) {
    std::vector<Vector3> ends[2];
    for (auto& end : ends) {
        Table table(11);
        PlayBreak(table);
        table.RunUntilRest(kMaxShotSeconds);
        end.push_back(table.CuePosition());
        for (int n = 1; n <= kBallCount; ++n) end.push_back(table.Ball(n).transform().position());
    }
    for (size_t i = 0; i < ends[0].size(); ++i)
        EXPECT_EQ(Vector3::Distance(ends[0][i], ends[1][i]), 0.f) << "ball " << i;
}

// A ball that stops in a side pocket's mouth just past the cushion line, out of the pull's reach, rests
// there on its lip and stays in play, and the soak takes it as on the table; one on the pocket's axis is
// pulled in. One as far past the cushion beside the jaws is outside.
TEST(TablePlay, ABallOnAPocketsLipRestsThereInPlay) {
    Table table(7);
    const Vector3 lip(kNoseX + 0.028f, kBallHeight, 0.6f);
    table.Place(0, lip);
    table.RunUntilRest(kMaxShotSeconds);
    EXPECT_LT(Vector3::Distance(table.CuePosition(), lip), 1e-3f);
    EXPECT_TRUE(table.CueBody().constraints() & eng::RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(TableFaults(table), "");

    table.Place(0, Vector3(kNoseX + 0.028f, kBallHeight, 0.f));
    table.RunUntilRest(kMaxShotSeconds);
    EXPECT_FALSE(table.CueBody().constraints() & eng::RigidbodyConstraints::FreezePositionY) << "not pulled in";

    EXPECT_TRUE(OnAPocketLip(lip));
    EXPECT_FALSE(OnAPocketLip(Vector3(kNoseX + 0.028f, kBallHeight, 3.f)));
    EXPECT_FALSE(OnAPocketLip(Vector3(0.f, kBallHeight, kNoseZ + 0.3f)));
}

// Two hundred shots in eight seeded runs of 25, each its own test so that they run side by side.
class SeededRandomShots : public ::testing::TestWithParam<int> {};

TEST_P(SeededRandomShots, KeepEveryBallOnTheTable) {
    const SoakResult r = Soak(2024 + static_cast<uint64_t>(GetParam()), 25);
    EXPECT_EQ(r.firstFault, "");
    EXPECT_EQ(r.shots, 25);
    std::cout << "[ figures ] seed " << GetParam() << ": " << r.shots << " random shots, longest " << r.longest
              << " s of game time to rest, " << r.pocketed << " balls pocketed\n";
}

INSTANTIATE_TEST_SUITE_P(TablePlay, SeededRandomShots, ::testing::Range(0, 8));

}  // namespace
}  // namespace feltline::tabletest
