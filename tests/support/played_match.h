// A whole match against the computer, headless, in the game's own scene: the real start-up, screens,
// banners, rules, table, Bullet physics and the computer's timers, ticked in frames of 1/60 s with a
// seeded generator. The human is scripted: with ball in hand it drops the cue ball on a free spot behind
// the head line; otherwise it aims the ball on at its easiest pocket through the ghost ball and strikes.
//
//   PlayedMatch m(3);
//   m.Start(0, 1);                      // eight-ball against the computer at strength 1, one frame
//   const auto r = m.PlayFrame(150);    // until the frame's result shows, or 150 shots
//
// Shared by the game tests and the benchmarks; header only, so both can use it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/resource_loading.h"
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/ui/controls.h"
#include "game/match/game_controller.h"
#include "game/screens/message_banner.h"
#include "tests/support/startup_log.h"

namespace feltline::testing {

class PlayedMatch {
public:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr float kNoseX = 12.f, kNoseZ = 24.8f;  // the cushion noses: no ball at rest beyond

    // What a frame came to.
    struct Result {
        bool decided = false;  // the result screen came up
        int winner = -1;       // 0 the human, 1 the computer
        int humanShots = 0, computerShots = 0;
        int computerTurns = 0;     // computer turns that ended in a decision
        int computerLogLines = 0;  // "computer: ... shot" lines logged
        int computerPots = 0;      // object balls down in the computer's shots after its break
        int computerBreaks = 0;
        int computerScoringShots = 0;    // shots after its break that kept the computer at the table
        std::array<int, 3> kinds{};      // the computer's shots by kind: plain, aimed, cushion
        double gameSecondsThinking = 0;  // game time from the start of a computer turn to its strike
        double cpuSecondsThinking = 0;   // process CPU time over the same spans
        std::string faults;              // what went wrong, or nothing
    };

    explicit PlayedMatch(uint64_t seed) {
        eng::Screen::SetSize(1136, 640);
        eng::Random::InitState(seed);
        eng::Input::Reset();
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("feltline_played_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        eng::PlayerPrefs::SetDataDirectory(dataDir_);
        GameController::InitStatics();
        MessageBanner::message.clear();
        content::SetAssetFolder(FELTLINE_ASSET_DIR);
        {
            StartupLog startup;
            engine.LoadScene(std::string(names::kGameScene));
            engine.Tick(kFrame);
            try {
                startup.Finish("game scene");
            } catch (...) {
                std::error_code ec;
                std::filesystem::remove_all(dataDir_, ec);
                throw;
            }
        }
        sink_ = eng::Log::AddSink([this](eng::LogLevel, const std::string& line) {
            if (line.rfind("computer: ", 0) == 0) ++computerLines_;
        });
        game = eng::GameObject::Find(names::kCueBall)->GetComponent<GameController>();
        game->showIntroScreen = false;
        for (int i = 0; i < 600 && game->transitionActive; ++i) engine.Tick(kFrame);
    }
    ~PlayedMatch() {
        eng::Log::RemoveSink(sink_);
        eng::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    PlayedMatch(const PlayedMatch&) = delete;
    PlayedMatch& operator=(const PlayedMatch&) = delete;

    // A one-frame match of this game type against the computer at this strength, from the set-up screen.
    void Start(int gameType, int difficulty) {
        GameController& g = *game;
        g.gameType = static_cast<GameType>(gameType);
        g.playerMode = PlayerMode::Computer;
        g.frameOptionIndex = 0;
        g.difficulty = difficulty;
        const std::string setup = g.screenNames[names::kMatchSetupScreen];
        g.GoToScreen(setup);
        for (int i = 0; i < 600 && (g.transitionActive || g.currentScreen != setup); ++i) engine.Tick(kFrame);
        g.nameFields[0]->setText("Ann");
        g.nameFields[1]->setText("Cal");
        g.StartNewMatch();
    }

    // Plays the frame until its result shows, or until this many shots have been struck.
    Result PlayFrame(int maxShots, double maxGameSeconds = 3600.0) {
        GameController& g = *game;
        Result r;
        std::ostringstream faults;
        const std::string inGame = g.screenNames[names::kInGameScreen];
        const std::string result = g.screenNames[names::kMatchResultScreen];
        const double start = engine.time();
        int lastShots = g.shotsThisRack;
        bool lastStopped = g.ballsStopped;
        bool computerShot = false;  // the shot rolling now is the computer's
        bool computerWaiting = false;
        int shotsThisTurn = 0;
        double turnStart = 0, cpuStart = 0;
        int activeAtStrike = 0;
        bool breakShot = false;
        const int linesAtStart = computerLines_;
        while (engine.time() - start < maxGameSeconds && r.humanShots + r.computerShots < maxShots) {
            if (g.currentScreen == result) {
                r.decided = true;
                r.winner = g.frameWinner;
                break;
            }
            // A computer turn starts when it is to play at a resting table.
            const bool computerOn = g.opponentTurn && g.ballsStopped && g.frameRunning;
            if (computerOn && !computerWaiting) {
                computerWaiting = true;
                shotsThisTurn = 0;
                turnStart = engine.time();
                cpuStart = CpuSeconds();
            }
            if (HumanMayPlay()) PlayHuman(r);

            const int shotsBefore = g.shotsThisRack;
            const bool opponentBefore = g.opponentTurn;
            engine.Tick(kFrame);
            const int struck = g.shotsThisRack - shotsBefore;
            if (struck > 0 && opponentBefore) {
                if (struck > 1 || !lastStopped) faults << "two strikes in one computer shot; ";
                ++r.computerShots;
                ++shotsThisTurn;
                if (shotsThisTurn > 1) faults << "a second strike in one computer turn; ";
                ++r.kinds[static_cast<int>(g.aiShotKind)];
                r.gameSecondsThinking += engine.time() - turnStart;
                r.cpuSecondsThinking += CpuSeconds() - cpuStart;
                computerShot = true;
                activeAtStrike = ActiveBalls();
                breakShot = g.shotsThisRack == 1;
                r.computerBreaks += breakShot;
            }
            if (g.ballsStopped && !lastStopped) {
                // A shot has come to rest and been decided.
                const std::string f = TableFaults();
                if (!f.empty()) faults << "after shot " << r.humanShots + r.computerShots << ": " << f;
                if (computerShot) {
                    if (!breakShot) {
                        r.computerPots += std::max(0, activeAtStrike - ActiveBalls());
                        r.computerScoringShots += g.keepTurn && !g.foul;
                    }
                    ++r.computerTurns;
                    computerWaiting = false;
                }
                computerShot = false;
            }
            lastStopped = g.ballsStopped;
            lastShots = g.shotsThisRack;
        }
        (void)lastShots;
        r.computerLogLines = computerLines_ - linesAtStart;
        if (r.computerLogLines != r.computerShots)
            faults << r.computerLogLines << " computer strike lines for " << r.computerShots << " strikes; ";
        r.faults = faults.str();
        return r;
    }

    // What is wrong with the table at rest: a ball outside the cushions or off the cloth's height.
    std::string TableFaults() const {
        std::ostringstream out;
        const auto check = [&](int n, eng::Vector3 p) {
            if (std::fabs(p.x) > kNoseX || std::fabs(p.z) > kNoseZ)
                out << "ball " << n << " outside the rails at (" << p.x << ", " << p.z << "); ";
            else if (std::fabs(p.y - kBallHeight) > 1e-2f) out << "ball " << n << " at height " << p.y << "; ";
        };
        check(0, game->cueBall->position());
        for (int n = 1; n <= kBallCount; ++n)
            if (game->balls[n - 1]->activeSelf()) check(n, game->balls[n - 1]->transform().position());
        return out.str();
    }

    eng::Engine engine;
    eng::PhysicsWorld physics{engine};
    eng::ScriptedInput script;
    eng::InputSystem input{engine, &script};
    GameController* game = nullptr;

    // Plays the scripted human's shot when it is the human's turn to play; whether it did.
    bool PlayHumanIfDue() {
        if (!HumanMayPlay()) return false;
        Result ignored;
        PlayHuman(ignored);
        return true;
    }

private:
    static double CpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
    }

    int ActiveBalls() const {
        int n = 0;
        for (const auto& b : game->balls) n += b->activeSelf();
        return n;
    }

    bool HumanMayPlay() const {
        const GameController& g = *game;
        return g.currentScreen == g.screenNames[names::kInGameScreen] && !g.transitionActive && g.frameRunning &&
               !g.gameOver && !g.opponentTurn && g.ballsStopped && g.shotAllowed && MessageBanner::message.empty() &&
               GameController::currentPlayer == 0;
    }

    bool Clear(eng::Vector3 spot) const {
        for (const auto& b : game->balls)
            if (b->activeSelf() && eng::Vector3::Distance(b->transform().position(), spot) < 1.1f) return false;
        return true;
    }

    // The ball the human should strike first.
    int BallOn() const {
        const GameController& g = *game;
        if (g.gameType == GameType::NineBall) return g.lowestBall;
        const int group = static_cast<int>(g.playerGroup[0]);
        if (g.groupsDecided && g.groupPocketed[group] == kGroupSize) return kEightBallIndex;
        for (int i = 0; i < kBallCount; ++i) {
            if (i == kEightBallIndex || !g.balls[i]->activeSelf()) continue;
            if (!g.groupsDecided || i / 8 == group) return i;
        }
        return kEightBallIndex;
    }

    void PlayHuman(Result& r) {
        GameController& g = *game;
        if (g.ballInHand) {
            // Behind the head line, near the head spot, on the first free spot.
            for (float dz = 0.f; dz <= 4.f; dz += 0.5f)
                for (float x = 0.f; x <= 4.f; x += 0.5f)
                    for (float side : {1.f, -1.f}) {
                        const eng::Vector3 spot{side * x, kBallHeight, -12.f - dz};
                        if (!Clear(spot)) continue;
                        g.cueBall->setPosition(spot);
                        g.ClampBallInHand();
                        g.EndBallInHand();
                        engine.Tick(kFrame);
                        return;
                    }
            g.EndBallInHand();
            return;
        }
        // Through the ghost ball toward the pocket with the straightest line from the cue ball.
        const eng::Vector3 cue = g.cueBall->position();
        const eng::Vector3 ball = g.balls[BallOn()]->transform().position();
        eng::Vector3 aimPoint = ball;
        float best = 0.f;
        for (const eng::Vector3& pocket : g.pocketPositions) {
            const float rating = eng::Vector3::Angle(cue - ball, pocket - ball);
            if (rating > best && rating > 110.f) {
                best = rating;
                aimPoint = ball - (pocket - ball).normalized();
            }
        }
        float yaw = std::atan2(aimPoint.x - cue.x, aimPoint.z - cue.z) * eng::Mathf::Rad2Deg;
        if (yaw < 0.f) yaw += 360.f;
        g.aimAngles.x = g.aimAnglesTarget.x = yaw;
        g.aimAngleVelocity = {};
        engine.Tick(kFrame);  // the cue and the guide follow the aim
        engine.Tick(kFrame);
        if (!HumanMayPlay() || g.ballInHand) return;
        const float power = std::clamp(eng::Vector3::Distance(cue, ball) / 40.f + 0.3f, 0.35f, 0.9f);
        g.Shoot(power);
        ++r.humanShots;
    }

    std::filesystem::path dataDir_;
    int sink_ = 0;
    int computerLines_ = 0;
};

}  // namespace feltline::testing
