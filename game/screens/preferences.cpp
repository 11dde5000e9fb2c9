// The preference record: read once at start-up, written at set moments.
#include <cmath>

#include "content/names.h"
#include "content/texts.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/platform/prefs.h"
#include "engine/ui/controls.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace prefs = names::prefs;
using eng::PlayerPrefs;

namespace {
// A stored index outside its range (a damaged store) would index past an array: it falls back to the
// default, with a log line, and the store keeps what it holds.
int ReadIndex(std::string_view key, int defaultValue, int count) {
    const int v = PlayerPrefs::GetInt(key, defaultValue);
    if (v >= 0 && v < count) return v;
    eng::Log::Warning("preferences: '", key, "' holds ", v, ", outside 0..", count - 1, "; using ",
                      defaultValue);
    return defaultValue;
}
bool ReadFlag(std::string_view key) {
    return PlayerPrefs::GetInt(key, 1) == 1;
}
}  // namespace

void GameController::LoadPreferences() {
    launchCount = PlayerPrefs::GetInt(prefs::kLaunchCount, 0) + 1;
    PlayerPrefs::SetInt(prefs::kLaunchCount, launchCount);
    if (!PlayerPrefs::HasKey(prefs::kFirstRun)) PlayerPrefs::SetInt(prefs::kFirstRun, 1);
    for (int p = 0; p < kPlayerCount; ++p)
        playerNames[p] = PlayerPrefs::GetString(prefs::kPlayerName[p], playerNames[p]);
    for (int p = 0; p < kPlayerCount; ++p)
        avatarIndex[p] = ReadIndex(prefs::kAvatar[p], avatarIndex[p], kAvatarCount);
    for (int p = 0; p < kPlayerCount; ++p) cueChoice[p] = ReadIndex(prefs::kCue[p], cueChoice[p], kCueCount);
    for (int p = 0; p < kPlayerCount; ++p)
        controlScheme[p] = static_cast<ControlScheme>(ReadIndex(prefs::kControlScheme[p], 2, 3));
    for (int p = 0; p < kPlayerCount; ++p)
        handedness[p] = static_cast<Handedness>(ReadIndex(prefs::kHandedness[p], 0, 2));
    effectsOn = ReadFlag(prefs::kEffectsOn);
    musicVolume = PlayerPrefs::GetFloat(prefs::kMusicVolume, 0.75f);
    matchMusicFactor = PlayerPrefs::GetFloat(prefs::kMatchMusicFactor, 0.5f);
    aimSensitivity = PlayerPrefs::GetFloat(prefs::kAimSensitivity, 1.f);
    guideMode = ReadIndex(prefs::kGuideMode, 2, static_cast<int>(guideModeLabels.size()));
    clothColour = ReadIndex(prefs::kClothColour, 0, kClothColourCount);
    clothPattern = ReadIndex(prefs::kClothPattern, 0, clothPatternCount);
    sceneVariant = false;  // never read back: the variant starts off at every launch
    wrongBallWarning = ReadFlag(prefs::kWrongBallWarning);
    pinchZoomOn = ReadFlag(prefs::kPinchZoom);
    keepViewInPlacement = ReadFlag(prefs::kKeepViewInPlacement);
    gamesWonVsComputer = PlayerPrefs::GetInt(prefs::kGamesWonVsComputer, 0);
    pottedTotal = PlayerPrefs::GetInt(prefs::kPottedTotal, 0);
    secondsPlayed = PlayerPrefs::GetInt(prefs::kSecondsPlayed, 0);
    playTimeText = FormatDuration(secondsPlayed);
    gamesFinished = PlayerPrefs::GetInt(prefs::kGamesFinished, 0);
    bestTimedScore = PlayerPrefs::GetInt(prefs::kBestTimedScore, 0);
    bestOrderScore = PlayerPrefs::GetInt(prefs::kBestOrderScore, 0);
}

void GameController::SavePlayerNames() {
    if (playerMode == 2) {
        playerNames[0] = eng::Strings::Trim(singleNameField->text());
        nameFields[0]->setText(playerNames[0]);
    } else {
        playerNames[0] = eng::Strings::Trim(nameFields[0]->text());
        playerNames[1] = eng::Strings::Trim(nameFields[1]->text());
        singleNameField->setText(playerNames[0]);
    }
    PlayerPrefs::SetString(prefs::kPlayerName[0], playerNames[0]);
    PlayerPrefs::SetString(prefs::kPlayerName[1], playerNames[1]);
    PlayerPrefs::SetInt(prefs::kAvatar[0], avatarIndex[0]);
    PlayerPrefs::SetInt(prefs::kAvatar[1], avatarIndex[1]);
    SaveCueChoices();
}

void GameController::SaveCueChoices() {
    PlayerPrefs::SetInt(prefs::kCue[0], cueChoice[0]);
    PlayerPrefs::SetInt(prefs::kCue[1], cueChoice[1]);
}

void GameController::SaveSettings() {
    PlayerPrefs::SetFloat(prefs::kMusicVolume, musicVolume);
    PlayerPrefs::SetFloat(prefs::kMatchMusicFactor, matchMusicFactor);
    PlayerPrefs::SetFloat(prefs::kAimSensitivity, aimSensitivity);
    for (int p = 0; p < kPlayerCount; ++p)
        PlayerPrefs::SetInt(prefs::kControlScheme[p], static_cast<int>(controlScheme[p]));
    for (int p = 0; p < kPlayerCount; ++p) PlayerPrefs::SetInt(prefs::kHandedness[p], static_cast<int>(handedness[p]));
    PlayerPrefs::SetInt(prefs::kClothColour, clothColour);
    PlayerPrefs::SetInt(prefs::kClothPattern, clothPattern);
    PlayerPrefs::SetInt(prefs::kSceneVariant, sceneVariant ? 1 : 0);  // written, never read back
    PlayerPrefs::SetInt(prefs::kEffectsOn, effectsOn ? 1 : 0);
    PlayerPrefs::SetInt(prefs::kGuideMode, guideMode);
    PlayerPrefs::SetInt(prefs::kWrongBallWarning, wrongBallWarning ? 1 : 0);
    PlayerPrefs::SetInt(prefs::kPinchZoom, pinchZoomOn ? 1 : 0);
    PlayerPrefs::SetInt(prefs::kKeepViewInPlacement, keepViewInPlacement ? 1 : 0);
    eng::Log::Info("settings: stored");
}

void GameController::UpdatePlayTime() {
    // Whole seconds of game time since the last stamp; the fraction counts toward the next call.
    const float now = eng::Time::time();
    secondsPlayed += static_cast<int>(std::floor(now - static_cast<float>(playTimeStamp)));
    playTimeStamp = static_cast<int>(now);
    PlayerPrefs::SetInt(prefs::kSecondsPlayed, secondsPlayed);
    playTimeText = FormatDuration(secondsPlayed);
    ReportToLeaderboard(kPlayTimeBoard, secondsPlayed);
}

void GameController::ReportPottedTotal() {
    PlayerPrefs::SetInt(prefs::kPottedTotal, pottedTotal);
    ReportToLeaderboard(kPottedBoard, pottedTotal);
}

std::string GameController::FormatDuration(int s) {
    if (s <= 0) return std::string(texts::kZeroDuration);
    std::string out;
    if (s >= 3600) out += std::to_string(s / 3600) + std::string(texts::kHoursUnit);
    const int m = s / 60 - (s / 3600) * 60;
    if (m > 0) out += std::to_string(m) + std::string(texts::kMinutesUnit);
    if (s % 60 > 0) out += std::to_string(s % 60) + std::string(texts::kSecondsUnit);
    return out;
}

void GameController::ResetStatistics() {
    gamesWonVsComputer = pottedTotal = secondsPlayed = 0;
    playTimeText = std::string(texts::kZeroDuration);
    gamesFinished = 0;
    PlayerPrefs::SetInt(prefs::kGamesWonVsComputer, 0);
    PlayerPrefs::SetInt(prefs::kPottedTotal, 0);
    PlayerPrefs::SetInt(prefs::kSecondsPlayed, 0);
    PlayerPrefs::SetInt(prefs::kGamesFinished, 0);
    bestTimedScore = bestOrderScore = 0;
    PlayerPrefs::SetInt(prefs::kBestTimedScore, 0);
    PlayerPrefs::SetInt(prefs::kBestOrderScore, 0);
}

// Everything in memory stays as it is; settings and profiles reach the store again at their next save,
// and the next run counts its launch as the first.
void GameController::ResetAllData() {
    PlayerPrefs::DeleteAll();
    eng::Log::Info("preferences: every stored key deleted");
    ResetStatistics();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("SaveSettings", &GameController::SaveSettings);
    type.Method("ResetStatistics", &GameController::ResetStatistics);
    type.Method("ResetAllData", &GameController::ResetAllData);
}

}  // namespace feltline
