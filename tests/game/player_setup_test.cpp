// The set-up screen's player cards follow the chosen player mode.
#include <gtest/gtest.h>

#include "content/names.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

using testing::TestGame;

TEST(PlayerSetup, TheModeShowsTheSecondPlayersCardOrTheComputers) {
    TestGame t;
    t.LoadAndSettle();
    struct Case {
        int mode;
        bool secondPlayer, computer;
    };
    // From each mode to each other, so a card hidden by one choice comes back with the next.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, false}, Case{0, false, true},
                          Case{2, true, false}, Case{1, true, false}}) {
        t.game->SelectPlayerMode(c.mode);
        EXPECT_EQ(t.game->playerMode, c.mode);
        EXPECT_EQ(t.game->modeObjectA->activeSelf(), c.secondPlayer) << "mode " << c.mode;
        EXPECT_EQ(t.game->modeObjectB->activeSelf(), c.computer) << "mode " << c.mode;
    }
}

}  // namespace
}  // namespace feltline
