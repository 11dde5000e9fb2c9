// The end of a frame or of a game played alone: the result screen, the statistics a finished game
// changes, the scores sent to the game service, the result sound and the camera's blur behind the screen.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/errors.h"
#include "engine/platform/prefs.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
namespace prefs = names::prefs;
constexpr float kSoloSoundDelay = 0.3f;  // seconds of game time from the result to its sound
constexpr float kMatchSoundDelay = 0.7f;
constexpr const char* kPlayResultSound = "PlayResultSound";

std::string Joined(std::string_view a, int n) { return std::string(a) + std::to_string(n); }
}  // namespace

// Must run once per finished frame or solo game, since each call raises the saved counters again.
// It is reached from ContinueAfterBanner when endPending is set.
void GameController::ShowFrameResult() {
    // From here on the pocketing and contact handlers return at once, so a late ball cannot change
    // the score being shown and reported.
    gameOver = true;
    if (playerMode == PlayerMode::OnePlayer) {
        GoToScreen(screenNames[names::kSoloResultScreen]);
        soloResultTitle->text = std::string(texts::kSoloResultTitle);
        soloScoreText->text = std::to_string(score);
        // The best of a scored game moves only when beaten; the score reached goes to the board either way.
        const auto best = [&](int& stored, std::string_view key, int board) {
            // Built with the old best first and replaced if that is beaten: with 300 stored, a
            // score of 450 is saved and shown as the record, while another 300 leaves the best as
            // it was.
            std::string line = Joined(texts::kBestScoreText, stored);
            if (score > stored) {
                stored = score;
                WritePreferences([&] { eng::PlayerPrefs::SetInt(key, stored); });
                line = Joined(texts::kNewRecordText, stored);
            }
            ReportToLeaderboard(board, score);
            return line;
        };
        std::string bestLine;
        if (gameType == GameType::Timed) bestLine = best(bestTimedScore, prefs::kBestTimedScore, kTimedBoard);
        else if (gameType == GameType::Order) bestLine = best(bestOrderScore, prefs::kBestOrderScore, kOrderBoard);
        // Practice takes neither branch, so its empty line wipes the text of an earlier scored
        // game.
        soloBestText->text = bestLine;
        Invoke(kPlayResultSound, kSoloSoundDelay);
    } else {
        GoToScreen(screenNames[names::kMatchResultScreen]);
        for (int p = 0; p < kPlayerCount; ++p) {
            eng::Ref<eng::Image>(resultPlates[p]->GetComponent<eng::Image>())->sprite = avatarSprites[avatarIndex[p]];
            resultNames[p]->text = playerNames[p];
        }
        // Passing false keeps the marker's local placement, so it sits at the same offset on
        // either player's plate.
        winnerMarker->SetParent(&resultPlates[frameWinner]->transform(), false);
        const std::string framesText =
            std::to_string(framesWon[0]) + std::string(texts::kScoreSeparator) + std::to_string(framesWon[1]);
        // The same test as in NextFrameOrNewMatch, so the captions agree with what happens next. A
        // lead does not shorten the match: 2 to 0 with a three-frame option still goes on.
        const bool goesOn = framesPlayed < frameOptions[frameOptionIndex];
        const auto& captions = goesOn ? texts::kMatchGoesOnCaptions : texts::kMatchDecidedCaptions;
        for (int i = 0; i < kPlayerCount; ++i) resultButtonTexts[i]->text = std::string(captions[i]);
        resultButtons[0]->SetActive(!goesOn);
        resultButtons[1]->SetActive(goesOn);
        if (goesOn) {
            resultTitle->text =
                Joined(texts::kFrameFinishedOpening, framesPlayed) + std::string(texts::kFrameFinishedClosing);
            resultScore->text = framesText;
        } else {
            resultTitle->text = std::string(texts::kMatchOverTitle);
            resultScore->text = frameOptionIndex >= 1 ? framesText : std::string();
        }
        // Player 1 is the computer in this mode, so winner 0 is the human. A win by the computer
        // gets no sound.
        const bool humanWonVsComputer = playerMode == PlayerMode::Computer && frameWinner == 0;
        if (playerMode == PlayerMode::TwoPlayers || humanWonVsComputer) Invoke(kPlayResultSound, kMatchSoundDelay);
        if (humanWonVsComputer) {
            // Counted for each frame won, not for each match.
            ++gamesWonVsComputer;
            WritePreferences([this] { eng::PlayerPrefs::SetInt(prefs::kGamesWonVsComputer, gamesWonVsComputer); });
            ReportToLeaderboard(kWinsBoard, gamesWonVsComputer);
        }
    }
    UpdatePlayTime();
    ReportPottedTotal();
    // Games against the computer and games played alone count as finished; those between two
    // people do not.
    if (playerMode != PlayerMode::TwoPlayers) {
        ++gamesFinished;
        WritePreferences([this] { eng::PlayerPrefs::SetInt(prefs::kGamesFinished, gamesFinished); });
    }
    // Stays on behind the result until StartNewRack switches it off.
    SetCameraEffectEnabled(true);
}

}  // namespace feltline
