/*
 * Stands in for a game service: sign-in, score reports and leaderboards are answered locally or
 * from a script, according to the mode. Results go through Later into a queue, and BeginFrame
 * delivers them on a later frame, so callbacks do not run inside the call that asked. In Local
 * mode, scores are kept in a JSON file that is loaded on first need and after a data folder
 * change. Flush writes it when a frame ends, before a folder switch and at destruction. The public
 * functions at the end forward to a single service object.
 */
#include "engine/platform/social.h"

#include <ctime>
#include <deque>
#include <limits>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/datafolder.h"
#include "engine/platform/jsonstore.h"
#include "engine/platform/services.h"
#include "engine/platform/utf8.h"

namespace eng {

namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "feltline-scores";
constexpr int kVersion = 1;
constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr const char* kLocalPlayerName = "Local player";

struct Report {
    std::string board;
    int64_t value;
    int64_t time;
};

// Accepts integers only, so 1.0 is refused. On false, out is unchanged.
bool ReadInt64(const Json& j, const char* field, int64_t& out) {
    const auto it = j.find(field);
    if (it == j.end() || !it->is_number_integer()) return false;
    // The JSON library keeps large positive integers as unsigned; without this test
    // 9223372036854775808 would turn negative in the cast.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    out = it->get<int64_t>();
    return true;
}

}  // namespace

namespace detail {

class SocialService final : public EngineSystem {
public:
    SocialService() : file_(Social::kFileName, kFormat, kVersion, kMaxFileBytes, "scores") {
        (void)Log::Level();  // the log must outlive the write-out at exit
        // The scores must be written while the old folder is current, because Flush skips them
        // once the generation differs.
        DataFolder::OnBeforeSwitch([this] { Flush(); });
        RegisterServiceSystem(*this);
    }
    ~SocialService() override {
        try {
            Flush();
        } catch (...) {
        }
    }

    void BeginFrame() override {
        ++frame_;
        // Due entries are moved out before any callback runs. A callback may call Later or
        // SetMode, which change pending_ and would invalidate an iterator over it.
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->dueFrame <= frame_) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& p : due) {
            // The state changes before the callback runs, so a sign-in callback already sees the
            // new authenticated_ value.
            if (p.onDelivery) p.onDelivery();
            if (p.callback) Engine::SafeCall(nullptr, p.what, [&] { p.callback(p.result); });
        }
    }
    void Render() override { Flush(); }

    // Queues a result for a later frame (at least the next one).
    void Later(int delayFrames, const char* what, std::function<void(bool)> callback, bool result,
               std::function<void()> onDelivery = {}) {
        // Delivery depends on BeginFrame being called, so the hooks are attached as soon as
        // something is queued.
        AttachServiceSystems();
        // A delay below 1 counts as 1: at frame 10, delays 0 and 1 are both due at frame 11 and
        // delay 3 at frame 13. The what pointer is stored as it is, so the text must live until
        // delivery; callers here pass literals.
        pending_.push_back({frame_ + static_cast<uint64_t>(delayFrames < 1 ? 1 : delayFrames), what,
                            std::move(callback), result, std::move(onDelivery)});
    }

    void SetMode(Social::Mode mode) {
        mode_ = mode;
        // Queued results are discarded without calling their callbacks.
        pending_.clear();
        user_.authenticated_ = false;
        user_.userName_.clear();
        viewOpen_ = false;
        scriptedBest_.clear();
        // Only the recorded calls are cleared; the results and delays set in the script stay, as
        // do the locally kept scores.
        script_.calls.clear();
    }

    void Authenticate(std::function<void(bool)> callback) {
        // Local sign-in succeeds and Off fails, both one frame later; Scripted takes its result
        // and delay from the script as they stand at this call.
        bool result = mode_ == Social::Mode::Local;
        int delay = 1;
        if (mode_ == Social::Mode::Scripted) {
            script_.calls.push_back("Authenticate");
            result = script_.signInResult;
            delay = script_.signInDelayFrames;
        }
        // The user's state changes on delivery, not here, so until then code still sees the old
        // sign-in state.
        Later(delay, "game service sign-in callback", std::move(callback), result, [this, result] {
            user_.authenticated_ = result;
            user_.userName_ = result ? kLocalPlayerName : "";
        });
    }

    void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> callback) {
        // The cleaned id is the one that is measured, stored and logged, so the length limit
        // applies to the text that reaches the file.
        const std::string board = Utf8::Sanitize(id);
        bool result = false;
        int delay = 1;
        if (mode_ == Social::Mode::Scripted) {
            script_.calls.push_back("ReportScore " + board + " " + std::to_string(score));
            result = script_.reportResult;
            delay = script_.reportDelayFrames;
            // Scripted scores live only in scriptedBest_ and never reach the file. This path does
            // not ask whether the user is signed in.
            if (result) Keep(scriptedBest_, {board, score, std::time(nullptr)});
        } else if (mode_ == Social::Mode::Local && user_.authenticated_) {
            // Called for its effect: best_, reports_ and sizeBound_ must belong to the current
            // folder before they are used below.
            Board();
            std::string why;
            if (board.size() > Social::kMaxIdBytes) {
                why = "the id is longer than " + std::to_string(Social::kMaxIdBytes) + " bytes";
            } else {
                // Taken only when the file still reads back with it: else the next start would set it aside.
                // Below the cap a bound on what one report adds (a best and a report entry, escaped) is
                // enough; near it the file's exact size decides.
                const Report r{board, score, std::time(nullptr)};
                // The id is written twice, once per entry, and dump() gives its quoted and escaped
                // length. For the id daily that is 7 bytes, so added is 2 * (7 + 96) = 206.
                const size_t added = 2 * (Json(board).dump().size() + 96);
                auto take = [&r](std::map<std::string, LeaderboardBest>& best, std::deque<Report>& reports) {
                    Keep(best, r);
                    reports.push_back(r);
                    while (reports.size() > Social::kMaxReports) reports.pop_front();
                };
                // The cap is 262144 bytes. With a bound of 262000 and 206 added the sum is 262206,
                // so the exact check below decides. The bound grows even when a report improves no
                // best or pushes out an old one, so it can run well ahead of the real size.
                if (sizeBound_ + added <= kMaxFileBytes) {
                    take(best_, reports_);
                    sizeBound_ += added;
                    result = true;
                } else {
                    // Tried on copies, so a refused score leaves both lists as they were.
                    auto best = best_;
                    auto reports = reports_;
                    take(best, reports);
                    const Json doc = ToDocument(best, reports);
                    if (file_.Fits(doc, why)) {
                        best_ = std::move(best);
                        reports_ = std::move(reports);
                        // The exact size replaces the grown estimate, which can make room for the
                        // cheap path again.
                        sizeBound_ = file_.Text(doc).size();
                        result = true;
                    }
                }
                // Or-ed in, so a refused score does not cancel an earlier change that is still
                // waiting to be written.
                dirty_ |= result;
            }
            if (!result)
                Log::Warning("game service: score ", score, " for '",
                             Utf8::TruncateAtBoundary(board, Social::kMaxIdBytes), "' not kept (", why, ")");
        } else {
            Log::Info("game service: score ", score, " for '", board, "' not reported (",
                      mode_ == Social::Mode::Off ? "the service is off" : "not signed in", ")");
        }
        // Every outcome is reported through the queue, refusals included.
        Later(delay, "game service score callback", std::move(callback), result);
    }

    void ShowView() {
        // Recorded before the sign-in check, so a script also sees calls that open nothing.
        if (mode_ == Social::Mode::Scripted) script_.calls.push_back("ShowLeaderboardUI");
        if (mode_ == Social::Mode::Off || !user_.authenticated_) {
            Log::Info("game service: no leaderboards to show (",
                      mode_ == Social::Mode::Off ? "the service is off" : "not signed in", ")");
            return;
        }
        viewOpen_ = true;
    }

    void SetBanner(bool show) {
        if (mode_ == Social::Mode::Scripted)
            script_.calls.push_back(std::string("AchievementBanner ") + (show ? "on" : "off"));
        banner_ = show;
    }

    // Returns copies in the order of the board ids; in Off mode the list is empty.
    std::vector<LeaderboardBest> Bests() {
        const std::map<std::string, LeaderboardBest>* from = nullptr;
        if (mode_ == Social::Mode::Local) from = &Board();
        else if (mode_ == Social::Mode::Scripted) from = &scriptedBest_;
        std::vector<LeaderboardBest> out;
        if (from)
            for (const auto& [id, b] : *from) out.push_back(b);
        return out;
    }

    Social::Mode mode_ = Social::Mode::Local;
    ScriptedGameService script_;
    LocalUser user_;
    bool banner_ = false;
    bool viewOpen_ = false;

private:
    // One result waiting for its frame. The result is fixed when it is queued; onDelivery holds
    // the state change that must wait until then.
    struct Pending {
        uint64_t dueFrame;
        const char* what;
        std::function<void(bool)> callback;
        bool result;
        std::function<void()> onDelivery;
    };

    static void Keep(std::map<std::string, LeaderboardBest>& best, const Report& r) {
        auto it = best.find(r.board);
        // Only a higher value replaces a best, so a tie keeps the earlier time: 500 at time 10
        // stays when 500 comes in at time 20.
        if (it == best.end() || r.value > it->second.value) best[r.board] = {r.board, r.value, r.time};
    }

    const std::map<std::string, LeaderboardBest>& Board() {
        if (loadedGeneration_ != DataFolder::Generation()) Load();
        return best_;
    }

    void Load() {
        sizeBound_ = 0;
        best_.clear();
        reports_.clear();
        dirty_ = false;
        // Set before reading, so a missing file leaves an empty board that is not loaded again on
        // every access.
        loadedGeneration_ = DataFolder::Generation();
        const auto doc = file_.Load();
        if (!doc) return;
        int dropped = 0;
        if (const auto it = doc->find("best"); it != doc->end() && it->is_object()) {
            for (const auto& [id, entry] : it->items()) {
                int64_t value, time;
                // The && chain stops at the first failure, so value and time are used only when
                // both were read.
                if (id.size() <= Social::kMaxIdBytes && entry.is_object() && ReadInt64(entry, "value", value) &&
                    ReadInt64(entry, "time", time))
                    best_[id] = {id, value, time};
                else ++dropped;
            }
        } else if (it != doc->end()) {
            ++dropped;
        }
        if (const auto it = doc->find("reports"); it != doc->end() && it->is_array()) {
            for (const auto& entry : *it) {
                int64_t value, time;
                // For an entry that is not an object both sides of the next test are end(), so it
                // is counted as dropped without a lookup.
                const auto board = entry.is_object() ? entry.find("board") : entry.end();
                if (board != entry.end() && board->is_string() &&
                    board->get_ref<const std::string&>().size() <= Social::kMaxIdBytes &&
                    ReadInt64(entry, "value", value) && ReadInt64(entry, "time", time)) {
                    reports_.push_back({board->get<std::string>(), value, time});
                    // Reports feed the bests too, so a best that is missing or was dropped is
                    // rebuilt from them. This happens before old reports are trimmed, so those
                    // still count.
                    Keep(best_, reports_.back());
                } else {
                    ++dropped;
                }
            }
            while (reports_.size() > Social::kMaxReports) reports_.pop_front();
        } else if (it != doc->end()) {
            ++dropped;
        }
        file_.Dropped(dropped);
        // Measured from what was kept, not from the file as read, since dropped or trimmed entries
        // are not written back.
        sizeBound_ = file_.Text(ToDocument(best_, reports_)).size();
    }

    void Flush() {
        if (!dirty_ || loadedGeneration_ != DataFolder::Generation()) return;
        // A second running copy lets its changes go unwritten; clearing dirty_ ends the attempts
        // until the next change.
        if (DataFolder::ReadOnlyCopy()) {
            dirty_ = false;
            return;
        }
        // After a failed write dirty_ stays set, so the next frame's end tries again.
        if (file_.Write(ToDocument(best_, reports_))) dirty_ = false;
    }

    Json ToDocument(const std::map<std::string, LeaderboardBest>& bests, const std::deque<Report>& list) const {
        Json doc = file_.NewDocument();
        Json best = Json::object(), reports = Json::array();
        // The id is stored only as the object key, and Load takes it from there.
        for (const auto& [id, b] : bests) best[id] = {{"value", b.value}, {"time", b.time}};
        // Written oldest first; Load trims from the front and relies on this order to keep the
        // newest.
        for (const Report& r : list) reports.push_back({{"board", r.board}, {"value", r.value}, {"time", r.time}});
        doc["best"] = best;
        doc["reports"] = reports;
        return doc;
    }

    JsonStoreFile file_;
    std::map<std::string, LeaderboardBest> best_, scriptedBest_;
    std::deque<Report> reports_;
    size_t sizeBound_ = 0;  // at least the size of the file as it would be written now
    unsigned loadedGeneration_ = 0;
    bool dirty_ = false;
    std::deque<Pending> pending_;
    // Counts BeginFrame calls; the due frames in pending_ are measured against it.
    uint64_t frame_ = 0;
};

}  // namespace detail

namespace {

using detail::SocialService;

// Built on first use, so it exists whichever static initialiser asks for it first.
SocialService& Service() {
    static SocialService service;
    return service;
}

// Creates the service during static initialisation, so its frame hooks are registered before the
// first call to it.
[[maybe_unused]] const bool serviceRegistered = (Service(), true);

}  // namespace

// Acts on the service's own user, whichever LocalUser object it is called on.
void LocalUser::Authenticate(std::function<void(bool)> callback) { Service().Authenticate(std::move(callback)); }

void Social::SetMode(Mode mode) { Service().SetMode(mode); }
Social::Mode Social::mode() { return Service().mode_; }
// A reference to the live script: results and delays changed here apply to later calls, because
// queued ones have already copied theirs.
ScriptedGameService& Social::scripted() { return Service().script_; }
LocalUser& Social::localUser() { return Service().user_; }

void Social::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) {
    Service().ReportScore(score, leaderboardId, std::move(callback));
}

void Social::ShowLeaderboardUI() { Service().ShowView(); }
void Social::ShowDefaultAchievementCompletionBanner(bool show) { Service().SetBanner(show); }
bool Social::achievementBannerShown() { return Service().banner_; }
bool Social::isViewOpen() { return Service().viewOpen_; }

// Closes the view and returns whether it was open, so the caller can tell if the key press was
// used up.
bool Social::HandleBackKey() {
    const bool wasOpen = Service().viewOpen_;
    Service().viewOpen_ = false;
    return wasOpen;
}

std::vector<LeaderboardBest> Social::Leaderboards() { return Service().Bests(); }

}  // namespace eng
