// The game service: sign-in once per run, scores sent to the five leaderboards, and the service's own
// view. Reports are made only while the player is signed in; one missed while signed out is not queued
// (the running totals are sent again at the next frame end).
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/social.h"
#include "game/match/game_controller.h"

namespace feltline {

std::function<void(bool)> GameController::reportWinsCallback;
std::function<void(bool)> GameController::reportPottedCallback;
std::function<void(bool)> GameController::reportPlayTimeCallback;
std::function<void(bool)> GameController::reportTimedBestCallback;
std::function<void(bool)> GameController::reportOrderBestCallback;

void GameController::AuthenticatePlayer() {
    if (gameServiceSignedIn) return;
    eng::Social::ShowDefaultAchievementCompletionBanner(true);
    // The answer may come many frames later, when this controller's scene may be gone.
    std::weak_ptr<char> alive = serviceCallbackToken;
    eng::Social::localUser().Authenticate([this, alive](bool success) {
        if (!alive.expired()) OnAuthenticated(success);
    });
}

// A failed sign-in leaves the run signed out; it is not tried again.
void GameController::OnAuthenticated(bool success) {
    if (success) gameServiceSignedIn = true;
    else eng::Log::Info("game service: not signed in; no scores are sent in this run");
}

// No sign-in test first: the service itself says when it has nothing to show.
void GameController::ShowGameServiceView() { eng::Social::ShowLeaderboardUI(); }

bool GameController::CloseGameServiceView() { return eng::Social::HandleBackKey(); }

void GameController::ReportToLeaderboard(int board, int value) {
    if (!gameServiceSignedIn) return;
    struct Entry {
        std::function<void(bool)>* callback;
        void (*handler)(bool);
    };
    static const Entry entries[] = {
        {&reportWinsCallback, &OnScoreReportedE},      {&reportPottedCallback, &OnScoreReportedB},
        {&reportPlayTimeCallback, &OnScoreReportedA},  {&reportTimedBestCallback, &OnScoreReportedC},
        {&reportOrderBestCallback, &OnScoreReportedD},
    };
    if (board < 0 || board >= static_cast<int>(std::size(entries))) {
        eng::Log::Error("GameController.ReportToLeaderboard: no leaderboard ", board);
        return;
    }
    std::function<void(bool)>& callback = *entries[board].callback;
    if (!callback) callback = entries[board].handler;
    eng::Social::ReportScore(static_cast<int64_t>(value), leaderboardIds[board], callback);
}

// The results of the reports are not used: a failed report is neither retried nor stored.
void GameController::OnScoreReportedA(bool) {}
void GameController::OnScoreReportedB(bool) {}
void GameController::OnScoreReportedC(bool) {}
void GameController::OnScoreReportedD(bool) {}
void GameController::OnScoreReportedE(bool) {}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("ShowGameServiceView", &GameController::ShowGameServiceView);
}

}  // namespace feltline
