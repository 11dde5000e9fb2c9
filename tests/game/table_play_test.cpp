// Whole shots played headless on the real table: the break, then seeded random shots on whatever the
// table holds, each until every ball rests again. Every ball must end at rest on the cloth inside the
// cushions or in a pocket, within a bound of game time, never overlapping another.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/game/table_harness.h"

namespace feltline::tabletest {
namespace {

constexpr float kMaxShotSeconds = 15.f;  // a full-strength shot runs out in under 12 s
constexpr float kRestGap = 0.98f;        // centres of two balls at rest at least this far apart

// What is wrong with the table at rest, or nothing.
std::string TableFaults(const Table& table) {
    std::ostringstream out;
    std::vector<std::pair<int, Vector3>> onCloth;
    const auto check = [&](int n, Vector3 p, bool frozen) {
        if (std::fabs(p.x) > kNoseX || std::fabs(p.z) > kNoseZ) out << "ball " << n << " outside the rails at (" << p.x << ", " << p.z << "); ";
        if (frozen && std::fabs(p.y - kBallHeight) > 1e-3f) out << "ball " << n << " at height " << p.y << "; ";
        onCloth.push_back({n, p});
    };
    const Vector3 cue = table.CuePosition();
    const bool cueOnCloth = table.CueBody().constraints() & eng::RigidbodyConstraints::FreezePositionY;
    if (cueOnCloth) check(0, cue, true);
    for (int n = 1; n <= kBallCount; ++n) {
        if (!table.Ball(n).activeSelf()) continue;
        const bool frozen = table.Body(n).constraints() & eng::RigidbodyConstraints::FreezePositionY;
        if (!frozen) {
            out << "ball " << n << " off the cloth and never reported (y " << table.Ball(n).transform().position().y << "); ";
            continue;
        }
        check(n, table.Ball(n).transform().position(), true);
    }
    for (size_t i = 0; i < onCloth.size(); ++i)
        for (size_t j = i + 1; j < onCloth.size(); ++j)
            if (Vector3::Distance(onCloth[i].second, onCloth[j].second) < kRestGap)
                out << "balls " << onCloth[i].first << " and " << onCloth[j].first << " overlap; ";
    return out.str();
}

// The cue ball back on the cloth after a scratch, where it touches nothing: the head spot, or along the
// head line.
void RespotCueBall(Table& table) {
    eng::Rigidbody& cue = table.CueBody();
    if (cue.constraints() & eng::RigidbodyConstraints::FreezePositionY) return;
    for (float x = 0.f; x < 11.f; x += 1.1f)
        for (float side : {1.f, -1.f}) {
            const Vector3 spot = kHeadSpot + Vector3(side * x, 0.f, 0.f);
            bool clear = true;
            for (int n = 1; n <= kBallCount; ++n)
                clear = clear && !(table.Ball(n).activeSelf() && Vector3::Distance(table.Ball(n).transform().position(), spot) < 1.05f);
            if (!clear) continue;
            cue.setPosition(spot);
            cue.setVelocity(Vector3::zero());
            cue.setConstraints(cue.constraints() | eng::RigidbodyConstraints::FreezePositionY);
            return;
        }
}

void PlayBreak(Table& table) {
    table.Aim(0.f);
    table.game->shotsThisRack = 0;
    table.game->Shoot(1.f);
}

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
    for (size_t i = 0; i < ends[0].size(); ++i) EXPECT_EQ(Vector3::Distance(ends[0][i], ends[1][i]), 0.f) << "ball " << i;
}

TEST(TablePlay, TwoHundredSeededRandomShotsKeepEveryBallOnTheTable) {
    Table table(2024);
    eng::Random::InitState(99);
    PlayBreak(table);
    table.RunUntilRest(kMaxShotSeconds);
    float longest = 0.f;
    int pocketed = 0;
    for (int shot = 0; shot < 200; ++shot) {
        SCOPED_TRACE(shot);
        RespotCueBall(table);
        if (table.game->pocketedThisRack == kBallCount) {
            // A cleared table: rack again.
            for (int n = 1; n <= kBallCount; ++n) {
                table.Ball(n).SetActive(true);
                table.Place(n, table.game->ballSpots[n - 1]);
            }
            pocketed += table.game->pocketedThisRack;
            table.game->pocketedThisRack = 0;
            table.RunFrames(1);
        }
        table.Aim(eng::Random::Range(0.f, 360.f));
        table.game->Shoot(eng::Random::Range(0.05f, 1.f));
        const float seconds = table.RunUntilRest(kMaxShotSeconds + 1.f);
        longest = std::max(longest, seconds);
        ASSERT_LE(seconds, kMaxShotSeconds);
        const std::string faults = TableFaults(table);
        ASSERT_EQ(faults, "");
    }
    pocketed += table.game->pocketedThisRack;
    std::cout << "[ figures ] 200 random shots: longest " << longest << " s of game time to rest, " << pocketed
              << " balls pocketed\n";
}

}  // namespace
}  // namespace feltline::tabletest
