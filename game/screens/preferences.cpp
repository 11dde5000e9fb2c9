// The preference record: read once at start-up, written at set moments.
#include <climits>
#include <cmath>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/platform/datafolder.h"
#include "engine/platform/prefs.h"
#include "engine/ui/controls.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"

namespace feltline {

namespace prefs = names::prefs;
using eng::PlayerPrefs;

namespace {
// A stored index outside its range (a damaged store) would index past an array: it falls back to the
// default, with a log line, and the store keeps what it holds.
int ReadIndex(std::string_view key, int defaultValue, int count) {
    const int v = PlayerPrefs::GetInt(key, defaultValue);
    if (v >= 0 && v < count) return v;
    eng::Log::Warning("preferences: '", key, "' holds ", v, ", outside 0..", count - 1, "; using ", defaultValue);
    return defaultValue;
}
bool ReadFlag(std::string_view key) { return PlayerPrefs::GetInt(key, 1) == 1; }
// A stored float outside the range its slider gives, or not finite (a damaged store), would reach the
// aim or the mixer: it falls back to the default, with a log line.
float ReadFloat(std::string_view key, float defaultValue, float low, float high) {
    const float v = PlayerPrefs::GetFloat(key, defaultValue);
    if (std::isfinite(v) && v >= low && v <= high) return v;
    eng::Log::Warning("preferences: '", key, "' holds ", v, ", outside ", low, "..", high, "; using ", defaultValue);
    return defaultValue;
}
// A name is one line of text: control characters stored in it (a damaged store) are dropped.
std::string ReadName(std::string_view key, const std::string& defaultValue) {
    const std::string stored = PlayerPrefs::GetString(key, defaultValue);
    std::string name = eng::Strings::OneLine(stored);
    if (name != stored)
        eng::Log::Warning("preferences: '", key, "' holds control characters; they were dropped: ", stored);
    return name;
}
}  // namespace

void GameController::LoadPreferences() {
    // Saturates: a counter at its top must not wrap to a negative launch count.
    const int stored = PlayerPrefs::GetInt(prefs::kLaunchCount, 0);
    launchCount = stored < INT_MAX ? stored + 1 : INT_MAX;
    WritePreferences([this] {
        PlayerPrefs::SetInt(prefs::kLaunchCount, launchCount);
        if (!PlayerPrefs::HasKey(prefs::kFirstRun)) PlayerPrefs::SetInt(prefs::kFirstRun, 1);
    });
    if (eng::DataFolder::ReadOnlyCopy()) TellSettingsNotKept();
    for (int p = 0; p < kPlayerCount; ++p) playerNames[p] = ReadName(prefs::kPlayerName[p], playerNames[p]);
    for (int p = 0; p < kPlayerCount; ++p) avatarIndex[p] = ReadIndex(prefs::kAvatar[p], avatarIndex[p], kAvatarCount);
    for (int p = 0; p < kPlayerCount; ++p) cueChoice[p] = ReadIndex(prefs::kCue[p], cueChoice[p], kCueCount);
    for (int p = 0; p < kPlayerCount; ++p)
        controlScheme[p] = static_cast<ControlScheme>(ReadIndex(prefs::kControlScheme[p], 2, 3));
    for (int p = 0; p < kPlayerCount; ++p)
        handedness[p] = static_cast<Handedness>(ReadIndex(prefs::kHandedness[p], 0, 2));
    effectsOn = ReadFlag(prefs::kEffectsOn);
    musicVolume = ReadFloat(prefs::kMusicVolume, 0.75f, prefs::kVolumeMin, prefs::kVolumeMax);
    matchMusicFactor = ReadFloat(prefs::kMatchMusicFactor, 0.5f, prefs::kVolumeMin, prefs::kVolumeMax);
    aimSensitivity = ReadFloat(prefs::kAimSensitivity, 1.f, prefs::kAimSensitivityMin, prefs::kAimSensitivityMax);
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
    if (playerMode == PlayerMode::OnePlayer) {
        playerNames[0] = eng::Strings::Trim(singleNameField->text());
        nameFields[0]->setText(playerNames[0]);
    } else {
        playerNames[0] = eng::Strings::Trim(nameFields[0]->text());
        playerNames[1] = eng::Strings::Trim(nameFields[1]->text());
        singleNameField->setText(playerNames[0]);
    }
    // A full disk must not keep the match from starting: the names stay in memory.
    WritePreferences([this] {
        PlayerPrefs::SetString(prefs::kPlayerName[0], playerNames[0]);
        PlayerPrefs::SetString(prefs::kPlayerName[1], playerNames[1]);
        PlayerPrefs::SetInt(prefs::kAvatar[0], avatarIndex[0]);
        PlayerPrefs::SetInt(prefs::kAvatar[1], avatarIndex[1]);
    });
    SaveCueChoices();
}

void GameController::SaveCueChoices() {
    WritePreferences([this] {
        PlayerPrefs::SetInt(prefs::kCue[0], cueChoice[0]);
        PlayerPrefs::SetInt(prefs::kCue[1], cueChoice[1]);
    });
}

void GameController::WritePreferences(const std::function<void()>& writes) {
    try {
        writes();
        // Written now rather than at the frame's end, so that a refusal is known while the player can be
        // told; the store has logged why.
        if (PlayerPrefs::InMemory() || PlayerPrefs::Save()) return;
        eng::Log::Error("preferences: settings and statistics are kept in memory for this run, not saved");
    } catch (const eng::PrefsWriteError& e) {
        if (PlayerPrefs::InMemory()) {
            eng::Log::Error(e.what());  // refused in memory too (too large): that change alone is lost
            return;
        }
        eng::Log::Error(e.what(), "; settings and statistics are kept in memory for this run, not saved");
    }
    PlayerPrefs::KeepInMemory();
    TellSettingsNotKept();
    try {
        writes();
    } catch (const eng::PrefsWriteError& e) {
        eng::Log::Error(e.what());
    }
}

void GameController::TellSettingsNotKept() {
    settingsNotKept = true;
    if (storeNoticeShown || !storeNotice) return;
    storeNoticeShown = true;
    storeNotice->SetActive(true);
    eng::Log::Info("notice: ", texts::kSettingsNotKept);
}

void GameController::FindStoreNotice() {
    storeNotice = FindSceneObject(names::kStoreNotice);
    if (storeNotice) storeNotice->SetActive(false);
    if (settingsNotKept) TellSettingsNotKept();
}

void GameController::SaveSettings() {
    WritePreferences([this] {
        PlayerPrefs::SetFloat(prefs::kMusicVolume, musicVolume);
        PlayerPrefs::SetFloat(prefs::kMatchMusicFactor, matchMusicFactor);
        PlayerPrefs::SetFloat(prefs::kAimSensitivity, aimSensitivity);
        for (int p = 0; p < kPlayerCount; ++p)
            PlayerPrefs::SetInt(prefs::kControlScheme[p], static_cast<int>(controlScheme[p]));
        for (int p = 0; p < kPlayerCount; ++p)
            PlayerPrefs::SetInt(prefs::kHandedness[p], static_cast<int>(handedness[p]));
        PlayerPrefs::SetInt(prefs::kClothColour, clothColour);
        PlayerPrefs::SetInt(prefs::kClothPattern, clothPattern);
        PlayerPrefs::SetInt(prefs::kSceneVariant, sceneVariant ? 1 : 0);  // written, never read back
        PlayerPrefs::SetInt(prefs::kEffectsOn, effectsOn ? 1 : 0);
        PlayerPrefs::SetInt(prefs::kGuideMode, guideMode);
        PlayerPrefs::SetInt(prefs::kWrongBallWarning, wrongBallWarning ? 1 : 0);
        PlayerPrefs::SetInt(prefs::kPinchZoom, pinchZoomOn ? 1 : 0);
        PlayerPrefs::SetInt(prefs::kKeepViewInPlacement, keepViewInPlacement ? 1 : 0);
    });
    eng::Log::Info("settings: stored");
}

void GameController::UpdatePlayTime() {
    // Whole seconds of game time since the last stamp; the fraction counts toward the next call.
    const float now = eng::Time::time();
    secondsPlayed += static_cast<int>(std::floor(now - static_cast<float>(playTimeStamp)));
    playTimeStamp = static_cast<int>(now);
    WritePreferences([this] { PlayerPrefs::SetInt(prefs::kSecondsPlayed, secondsPlayed); });
    playTimeText = FormatDuration(secondsPlayed);
    ReportToLeaderboard(kPlayTimeBoard, secondsPlayed);
}

void GameController::ReportPottedTotal() {
    WritePreferences([this] { PlayerPrefs::SetInt(prefs::kPottedTotal, pottedTotal); });
    ReportToLeaderboard(kPottedBoard, pottedTotal);
}

// Parts that are zero are left out, so 3600 gives hours alone. Zero and negative input return
// early, because zero would otherwise produce an empty string.
std::string GameController::FormatDuration(int s) {
    if (s <= 0) return std::string(texts::kZeroDuration);
    std::string out;
    if (s >= 3600) out += std::to_string(s / 3600) + std::string(texts::kHoursUnit);
    // Minutes left after the whole hours: 3725 seconds give 62 - 60 = 2, with 1 hour before and 5
    // seconds after.
    const int m = s / 60 - (s / 3600) * 60;
    if (m > 0) out += std::to_string(m) + std::string(texts::kMinutesUnit);
    if (s % 60 > 0) out += std::to_string(s % 60) + std::string(texts::kSecondsUnit);
    return out;
}

void GameController::ResetStatistics() {
    gamesWonVsComputer = pottedTotal = secondsPlayed = 0;
    playTimeText = std::string(texts::kZeroDuration);
    gamesFinished = 0;
    bestTimedScore = bestOrderScore = 0;
    WritePreferences([] {
        PlayerPrefs::SetInt(prefs::kGamesWonVsComputer, 0);
        PlayerPrefs::SetInt(prefs::kPottedTotal, 0);
        PlayerPrefs::SetInt(prefs::kSecondsPlayed, 0);
        PlayerPrefs::SetInt(prefs::kGamesFinished, 0);
        PlayerPrefs::SetInt(prefs::kBestTimedScore, 0);
        PlayerPrefs::SetInt(prefs::kBestOrderScore, 0);
    });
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
