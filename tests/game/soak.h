// Seeded random shots on the real table, shared by the suite's soak and the soak benchmark: the break,
// then shots of random direction and power on whatever the table holds, each until every ball rests
// again. At rest every ball must lie on the cloth inside the cushions (or on a pocket's lip, between its
// jaws: a ball may rest there, as on a real table, and stays in play) or be in a pocket, within a bound
// of game time, never overlapping another.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "content/vocabulary/table_layout.h"
#include "tests/game/table_harness.h"

namespace feltline::tabletest {

inline constexpr float kMaxShotSeconds = 15.f;  // a full-strength shot runs out in under 12 s
inline constexpr float kRestGap = 0.98f;        // centres of two balls at rest at least this far apart

inline const content::TableLayout& Layout() {
    static const content::TableLayout layout;
    return layout;
}

// The pocket whose drawn hole in the cloth lies under the centre `p`, or -1.
inline int HoleUnder(Vector3 p) {
    for (const auto& pocket : Layout().pockets())
        if (eng::Vector2::Distance({p.x, p.z}, pocket.holeCentre) < pocket.holeRadius) return pocket.index;
    return -1;
}

// Past the cushion line in a pocket's mouth, between its jaw noses: on the lip. The pocket's pull decides
// what drops; a ball it has not taken rests on the lip, as on a real table, and stays in play.
inline bool OnAPocketLip(Vector3 p) {
    for (const auto& pocket : Layout().pockets()) {
        const eng::Vector2 d = eng::Vector2(p.x, p.z) - pocket.mouthCentre;
        const eng::Vector2 across(-pocket.axis.y, pocket.axis.x);
        const float depth = d.x * pocket.axis.x + d.y * pocket.axis.y;
        const float side = d.x * across.x + d.y * across.y;
        if (depth >= 0.f && std::fabs(side) <= pocket.mouthWidth * 0.5f) return true;
    }
    return false;
}

// Balls at rest on the cloth whose centre lies over a pocket's drawn hole (not a fault: counted).
inline int BallsOverAHole(const Table& table) {
    int n = 0;
    if (table.CueBody().constraints() & eng::RigidbodyConstraints::FreezePositionY)
        n += HoleUnder(table.CuePosition()) >= 0;
    for (int b = 1; b <= kBallCount; ++b)
        n += table.Ball(b).activeSelf() && (table.Body(b).constraints() & eng::RigidbodyConstraints::FreezePositionY) &&
             HoleUnder(table.Ball(b).transform().position()) >= 0;
    return n;
}

// What is wrong with the table at rest, or nothing.
inline std::string TableFaults(const Table& table) {
    std::ostringstream out;
    std::vector<std::pair<int, Vector3>> onCloth;
    const auto check = [&](int n, Vector3 p, bool frozen) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) out << "ball " << n << " at NaN; ";
        else if ((std::fabs(p.x) > kNoseX || std::fabs(p.z) > kNoseZ) && !OnAPocketLip(p))
            out << "ball " << n << " outside the rails at (" << p.x << ", " << p.z << "); ";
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
            out << "ball " << n << " off the cloth and never reported (y " << table.Ball(n).transform().position().y
                << "); ";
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
inline void RespotCueBall(Table& table) {
    eng::Rigidbody& cue = table.CueBody();
    if (cue.constraints() & eng::RigidbodyConstraints::FreezePositionY) return;
    for (float x = 0.f; x < 11.f; x += 1.1f)
        for (float side : {1.f, -1.f}) {
            const Vector3 spot = kHeadSpot + Vector3(side * x, 0.f, 0.f);
            bool clear = true;
            for (int n = 1; n <= kBallCount; ++n)
                clear = clear && !(table.Ball(n).activeSelf() &&
                                   Vector3::Distance(table.Ball(n).transform().position(), spot) < 1.05f);
            if (!clear) continue;
            cue.setPosition(spot);
            cue.setVelocity(Vector3::zero());
            cue.setConstraints(cue.constraints() | eng::RigidbodyConstraints::FreezePositionY);
            return;
        }
}

inline void PlayBreak(Table& table) {
    table.Aim(0.f);
    table.game->shotsThisRack = 0;
    table.game->Shoot(1.f);
}

struct SoakResult {
    int shots = 0, pocketed = 0;
    float longest = 0.f;     // game seconds to rest
    int notAtRest = 0;       // shots still moving after kMaxShotSeconds
    std::string firstFault;  // "shot N: ..." of the first shot that left the table wrong
    int faultyShots = 0;
    int restsOverAHole = 0;  // shots that ended with a ball at rest over a pocket's hole
};

// Breaks with table seed `seed`, then plays `shots` random shots drawn from `seed` too.
inline SoakResult Soak(uint64_t seed, int shots) {
    SoakResult r;
    Table table(seed);
    eng::Random::InitState(seed * 7919 + 99);
    PlayBreak(table);
    table.RunUntilRest(kMaxShotSeconds);
    for (int shot = 0; shot < shots; ++shot) {
        RespotCueBall(table);
        if (table.game->pocketedThisRack == kBallCount) {
            // A cleared table: rack again.
            for (int n = 1; n <= kBallCount; ++n) {
                table.Ball(n).SetActive(true);
                table.Place(n, table.game->ballSpots[n - 1]);
            }
            r.pocketed += table.game->pocketedThisRack;
            table.game->pocketedThisRack = 0;
            table.RunFrames(1);
        }
        table.Aim(eng::Random::Range(0.f, 360.f));
        table.game->Shoot(eng::Random::Range(0.05f, 1.f));
        const float seconds = table.RunUntilRest(kMaxShotSeconds + 1.f);
        ++r.shots;
        r.longest = std::max(r.longest, seconds);
        std::string faults =
            seconds > kMaxShotSeconds ? "not at rest after " + std::to_string(kMaxShotSeconds) + " s; " : "";
        r.notAtRest += seconds > kMaxShotSeconds;
        faults += TableFaults(table);
        r.restsOverAHole += BallsOverAHole(table) > 0;
        if (!faults.empty()) {
            if (r.firstFault.empty()) r.firstFault = "shot " + std::to_string(shot) + ": " + faults;
            ++r.faultyShots;
            break;  // the table is no longer a fair start for the next shot
        }
    }
    r.pocketed += table.game->pocketedThisRack;
    return r;
}

}  // namespace feltline::tabletest
