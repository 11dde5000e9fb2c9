// The platform's game service: sign-in of the local player, score reports to leaderboards named by id,
// the service's own view and the achievement-banner switch. Callbacks never run inside the call: they
// are queued and run on the main thread in a later frame's event phase.
//
// Modes:
//   Local (the default): sign-in succeeds on the next frame; each report of a signed-in player is kept in
//     "scores.json" in the data folder (same lock and whole-file writes as the preference store, written
//     at the end of a frame with reports), the best value per leaderboard (higher is better) and the last
//     kMaxReports reports. The view lists the best per leaderboard.
//   Off: sign-in and reports fail on the next frame; there is no view.
//   Scripted (tests): results and delays in frames come from scripted(); every call is recorded in order.
//
// The view is drawn by the canvas: it reads isViewOpen() and Leaderboards(); the back key closes it
// (HandleBackKey, which the back key's handling calls first). No credentials anywhere. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

namespace detail {
class SocialService;
}

struct LeaderboardBest {
    std::string id;
    int64_t value = 0;
    int64_t time = 0;  // seconds since 1970 (UTC) of the report
};

struct ScriptedGameService {
    bool signInResult = true;
    int signInDelayFrames = 1;
    bool reportResult = true;
    int reportDelayFrames = 1;
    // "Authenticate", "ReportScore <id> <value>", "ShowLeaderboardUI", "AchievementBanner on|off".
    std::vector<std::string> calls;
};

class LocalUser {
public:
    void Authenticate(std::function<void(bool)> callback);
    bool authenticated() const { return authenticated_; }
    const std::string& userName() const { return userName_; }

private:
    friend class detail::SocialService;
    bool authenticated_ = false;
    std::string userName_;
};

class Social {
public:
    enum class Mode { Off, Local, Scripted };
    static constexpr const char* kFileName = "scores.json";
    static constexpr size_t kMaxReports = 500;
    // A longer leaderboard id is refused; so is a report that would make scores.json larger than it is
    // read back at (both logged, the callback gets false).
    static constexpr size_t kMaxIdBytes = 64;

    // Switching modes signs the player out, closes the view and drops callbacks not yet delivered.
    static void SetMode(Mode mode);
    static Mode mode();
    static ScriptedGameService& scripted();

    static LocalUser& localUser();
    static void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback);
    static void ShowLeaderboardUI();
    static void ShowDefaultAchievementCompletionBanner(bool show);
    static bool achievementBannerShown();

    static bool isViewOpen();
    // Closes the view; true when it was open (the key is then used up).
    static bool HandleBackKey();
    // The best value of every leaderboard, by id.
    static std::vector<LeaderboardBest> Leaderboards();
};

}  // namespace eng
