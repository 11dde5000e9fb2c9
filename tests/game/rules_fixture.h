// Matches played through the harness: set up to the break, and shots described as what the table saw.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/match_harness.h"

namespace feltline::testing {

// One shot as the table reports it. The events arrive in this order: first contact, cue-ball cushion,
// object-ball cushions, pots, scratch; then every ball comes to rest.
struct Shot {
    int first = 0;              // first object ball touched; 0: none
    std::vector<int> cushions;  // object balls that reach a cushion
    std::vector<int> pots;      // object balls pocketed, in order
    bool cueCushion = false;
    bool scratch = false;
};

// A shot that is legal and keeps nothing: the first ball hit, which then reaches a cushion.
inline Shot Miss(int first) { return {first, {first}, {}, false, false}; }
// A pot of `ball`, hitting it first.
inline Shot Pot(int ball) { return {ball, {}, {ball}, false, false}; }
// A break that pots nothing and sends `cushionBalls` object balls (2, 3, ...) to a cushion.
inline Shot Break(int first, int cushionBalls) {
    Shot s{first, {}, {}, false, false};
    for (int i = 0; i < cushionBalls; ++i) s.cushions.push_back(2 + i);
    return s;
}

class RulesTest : public ::testing::Test {
protected:
    GameController& g() { return h.game(); }
    static int& player() { return GameController::currentPlayer; }

    // Sets a match up and plays it to the break: the announcement, the banner gone, and a human breaker's
    // cue ball placed behind the head line. Names: "Ann" and "Ben". `breaker` 0 or 1 overrides the draw.
    void Begin(int gameType, int playerMode, int breaker = -1, int frameOptionIndex = 0) {
        h.configure(gameType, playerMode, frameOptionIndex, 1);
        h.setNames("Ann", "Ben");
        h.startMatch();
        ToBreak(breaker);
    }
    // From a rack set up to its break.
    void ToBreak(int breaker = -1) {
        h.advance(2.5f);  // the breaker's banner is up 2 s after the rack
        ASSERT_TRUE(g().messageBannerObject->activeSelf()) << "no breaker's banner";
        if (breaker >= 0) player() = breaker;
        h.bannerGone();
        ASSERT_TRUE(g().frameRunning);
        if (g().ballInHand && !g().opponentTurn) h.endBallInHand(0.f, -14.f);
    }
    // Plays a shot; the cue ball ends where `cueEnd` says (as if it had rolled there).
    void Play(const Shot& s, eng::Vector3 cueEnd = {2.f, kBallHeight, 3.f}) {
        h.strike(0.8f);
        g().cueBall->setPosition(cueEnd);
        if (s.first) h.firstContact(s.first);
        if (s.cueCushion) h.cueCushion();
        for (int n : s.cushions) h.objectCushion(n);
        for (int n : s.pots) h.pot(n);
        if (s.scratch) h.scratch();
        h.rest();
    }
    // A legal break that pots nothing: the turn passes.
    void LegalBreak() { Play(Break(1, 4)); }
    // Banners shown since the last call.
    std::vector<std::string> NewBanners() {
        const auto& all = h.banners();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seenBanners_), all.end());
        seenBanners_ = all.size();
        return fresh;
    }
    std::string LastBanner() { return h.banners().empty() ? std::string() : h.banners().back(); }
    std::string TurnBanner(int p) { return g().playerNames[p] + h.text("TurnSuffix"); }

    MatchHarness h;

private:
    size_t seenBanners_ = 0;
};

}  // namespace feltline::testing
