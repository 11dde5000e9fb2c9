// The game service: callbacks in later frames, local leaderboards kept beside the preferences, the view
// and its back key, the off and scripted modes.
#include "engine/platform/social.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "test_support.h"

namespace {

using eng::Social;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs the static Social interface on an engine that the tests tick by hand. Callbacks made by
// Record() append to results_, so a test can check that nothing ran inside a call, then tick and
// compare which results came and in what order. Scores live in a file in the preferences' data
// directory, which is why the fixture owns two temporary folders: one to work in and one to switch
// to. SetUp chooses the folder and the mode before a test touches the service.
class SocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        eng::PlayerPrefs::SetDataDirectory(dir_.path());
        Social::SetMode(Social::Mode::Local);
    }
    void TearDown() override {
        // The preferences are global and outlive the fixture, so they are moved off the folder the
        // test worked in.
        eng::PlayerPrefs::SetDataDirectory(parking_.path());
        Social::SetMode(Social::Mode::Local);
        eng::Log::SetStderr(true);
    }
    void Frame() { engine_.Tick(1.f / 60.f); }
    // Results recorded by callbacks, in the order they ran.
    std::function<void(bool)> Record(std::string what) {
        // The label is captured by value because the callback runs in a later frame, when the
        // parameter is gone. Record("a") adds "a ok" or "a failed".
        return [this, what](bool ok) { results_.push_back(what + (ok ? " ok" : " failed")); };
    }
    // Leaves "sign-in ok" as an entry in results_, which later size and order checks have to
    // count. A failing ASSERT here returns from this helper, not from the test that called it.
    void SignIn() {
        Social::localUser().Authenticate(Record("sign-in"));
        Frame();
        ASSERT_TRUE(Social::localUser().authenticated());
    }

    // Declared before engine_, so the folders are still there when the engine is destroyed.
    TempDir dir_, parking_;
    eng::Engine engine_;
    std::vector<std::string> results_;
};

TEST_F(SocialTest, LocalSignInArrivesOnTheNextFrameNeverInsideTheCall) {
    Social::localUser().Authenticate(Record("sign-in"));
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(Social::localUser().authenticated());
    Frame();
    EXPECT_EQ(results_, std::vector<std::string>{"sign-in ok"});
    EXPECT_TRUE(Social::localUser().authenticated());
    EXPECT_FALSE(Social::localUser().userName().empty());
}

TEST_F(SocialTest, LocalScoresKeepTheBestPerLeaderboardAcrossRuns) {
    SignIn();
    Social::ReportScore(5, "frames", Record("a"));
    Social::ReportScore(9, "frames", Record("b"));
    Social::ReportScore(4, "frames", Record("c"));
    // 2^40 does not fit in 32 bits, so a score narrowed on its way to the file or back would show.
    Social::ReportScore(int64_t{1} << 40, "time", Record("d"));
    // The one entry is the sign-in; none of the four reports has called back yet.
    EXPECT_EQ(results_.size(), 1u);
    Frame();
    // The 4 comes after a 9 on the same board and is still reported as ok: not beating the best is
    // no failure.
    EXPECT_EQ(results_, (std::vector<std::string>{"sign-in ok", "a ok", "b ok", "c ok", "d ok"}));
    ASSERT_TRUE(std::filesystem::exists(dir_ / Social::kFileName)) << "written at the frame's end";

    // Going to another folder and back plays the part of a restart, so the boards checked below
    // have to come from the file.
    eng::PlayerPrefs::SetDataDirectory(parking_.path());
    eng::PlayerPrefs::SetDataDirectory(dir_.path());
    const auto boards = Social::Leaderboards();
    ASSERT_EQ(boards.size(), 2u);
    // The reports 5, 9 and 4 leave 9. Checking by index relies on "frames" standing before "time".
    EXPECT_EQ(boards[0].id, "frames");
    EXPECT_EQ(boards[0].value, 9);
    EXPECT_EQ(boards[1].id, "time");
    EXPECT_EQ(boards[1].value, int64_t{1} << 40);
    EXPECT_GT(boards[1].time, 0);
}

TEST_F(SocialTest, ReportWithoutSignInFails) {
    Social::ReportScore(5, "frames", Record("report"));
    Frame();
    EXPECT_EQ(results_, std::vector<std::string>{"report failed"});
    // A refused report must not leave a board behind either.
    EXPECT_TRUE(Social::Leaderboards().empty());
}

TEST_F(SocialTest, ViewOpensForASignedInPlayerAndTheBackKeyClosesIt) {
    EXPECT_FALSE(Social::HandleBackKey()) << "nothing to close: the key is not used up";
    Social::ShowLeaderboardUI();
    EXPECT_FALSE(Social::isViewOpen()) << "no view before sign-in";
    SignIn();
    Social::ShowLeaderboardUI();
    EXPECT_TRUE(Social::isViewOpen());
    // The return value tells whether the key was used up: true while a view was there to close,
    // false on the next press.
    EXPECT_TRUE(Social::HandleBackKey());
    EXPECT_FALSE(Social::isViewOpen());
    EXPECT_FALSE(Social::HandleBackKey());
}

TEST_F(SocialTest, DamagedScoresFileIsSetAside) {
    const std::string cases[] = {
        "{\"format\":\"feltline-scores\",\"version\":1,\"best\":{",
        // Of the wrong type, not only of the wrong value: set aside, not thrown out of a report.
        R"({"format":"feltline-scores","version":"1","best":{}})",
        R"({"format":"feltline-scores","version":null,"best":{}})",
        R"({"format":1,"version":1,"best":{}})",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // A new folder for each case, so that a file found set aside can only come from this one.
        // The damaged file is written before the service is pointed at the folder.
        TempDir dir;
        WriteFile(dir / Social::kFileName, bytes);
        eng::PlayerPrefs::SetDataDirectory(dir.path());
        // Capture starts after the folder switch, so the message must come from the sign-in, the
        // report or the frame.
        eng::LogCapture log;
        SignIn();
        Social::ReportScore(3, "frames", Record("report"));
        Frame();
        // results_ grows over all the cases, hence the look at the last entry.
        EXPECT_EQ(results_.back(), "report ok");
        EXPECT_TRUE(log.Contains("kept as")) << log.text();
        bool asideFound = false;
        // rfind with position 0 is a test for a prefix. The file set aside must hold the damaged
        // bytes unchanged.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind(std::string(Social::kFileName) + ".bad-", 0) == 0)
                asideFound = ReadFile(e.path()) == bytes;
        EXPECT_TRUE(asideFound);
        // Leaves the folder before dir is destroyed and deletes it at the end of this pass.
        eng::PlayerPrefs::SetDataDirectory(parking_.path());
    }
}

// The scores file never grows past what it is read back at: long ids are refused, and so is a report
// that would outgrow the file; what was kept reads back whole at the next start.
TEST_F(SocialTest, ReportsThatWouldOutgrowTheFileAreRefused) {
    SignIn();
    Social::ReportScore(1, std::string(Social::kMaxIdBytes + 1, 'x'), Record("long id"));
    const std::string id(Social::kMaxIdBytes, 'b');
    int sent = 0;
    // Dropping 8 bytes and adding a six-digit number gives distinct ids two bytes under the limit,
    // so their length cannot be the reason for a refusal. The number starts at 100000 to keep its
    // width the same up to 101999.
    for (; sent < 2000; ++sent) Social::ReportScore(sent, id.substr(8) + std::to_string(100000 + sent), nullptr);
    Frame();
    // The other reports carry no callback, so this stays the last entry.
    EXPECT_EQ(results_.back(), "long id failed");
    eng::LogCapture log;
    eng::PlayerPrefs::SetDataDirectory(parking_.path());
    eng::PlayerPrefs::SetDataDirectory(dir_.path());
    const auto boards = Social::Leaderboards();
    EXPECT_EQ(log.count(), 0) << log.text();  // read back whole, nothing set aside
    EXPECT_GT(boards.size(), 100u);
    // Fewer boards than the 2000 reports sent proves that some were refused.
    EXPECT_LT(boards.size(), static_cast<size_t>(sent));
}

TEST_F(SocialTest, OffModeFailsEverythingOnTheNextFrame) {
    Social::SetMode(Social::Mode::Off);
    Social::localUser().Authenticate(Record("sign-in"));
    Social::ReportScore(3, "frames", Record("report"));
    Social::ShowLeaderboardUI();
    EXPECT_TRUE(results_.empty());
    Frame();
    EXPECT_EQ(results_, (std::vector<std::string>{"sign-in failed", "report failed"}));
    EXPECT_FALSE(Social::localUser().authenticated());
    EXPECT_FALSE(Social::isViewOpen());
}

TEST_F(SocialTest, ScriptedModeRecordsCallsAndKeepsItsDelays) {
    Social::SetMode(Social::Mode::Scripted);
    // Held by reference: the settings below must reach the service, and the calls it records are
    // read through it at the end.
    auto& script = Social::scripted();
    script.signInDelayFrames = 3;
    script.reportResult = false;
    Social::ShowDefaultAchievementCompletionBanner(true);
    Social::localUser().Authenticate(Record("sign-in"));
    Social::ReportScore(7, "score", Record("report"));
    Frame();
    // The report is not held up by the sign-in's delay: it fails in the first frame, and the
    // sign-in follows in the third.
    EXPECT_EQ(results_, std::vector<std::string>{"report failed"});
    Frame();
    EXPECT_EQ(results_.size(), 1u);
    Frame();
    EXPECT_EQ(results_, (std::vector<std::string>{"report failed", "sign-in ok"}));
    // Calls are listed in the order they were made, not in the order their callbacks ran.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"AchievementBanner on", "Authenticate", "ReportScore score 7"}));
    EXPECT_TRUE(Social::achievementBannerShown());
}

TEST_F(SocialTest, CallbackThatThrowsDoesNotStopTheOthers) {
    // Queued first, so the second callback runs only if the exception is caught between the two.
    Social::localUser().Authenticate([](bool) { throw std::runtime_error("no"); });
    Social::localUser().Authenticate(Record("second"));
    eng::LogCapture log;
    Frame();
    EXPECT_EQ(results_, std::vector<std::string>{"second ok"});
    EXPECT_TRUE(log.Contains("no"));
}

}  // namespace
