// Web links, the promotion panel and the rating prompt, against a loopback HTTP server in this process
// and a stand-in browser opener that records what it is given. Nothing here leaves 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "content/vocabulary/names.h"
#include "content/vocabulary/web_addresses.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/webrequest.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/screens/zoom_popup.h"
#include "tests/engine/platform/test_support.h"
#include "tests/game/test_scene.h"

namespace feltline::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);  // the longest any wait here may take

// A picture of `width` by one pixels.
std::string TinyPng(int width) {
    // Starts as opaque white; the loop below rewrites the red byte alone, so the picture stays
    // fully opaque.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * 4, 255);
    // Width 3 gives reds of 0, 40 and 80. Up to seven pixels the values differ without passing 255
    // (the seventh is 240); an eighth would wrap to 24.
    for (int x = 0; x < width; ++x) rgba[x * 4] = static_cast<uint8_t>(40 * x);
    return testing_support::EncodePng(width, 1, rgba);
}

// A door the server's slow answers wait behind until the test opens it.
class Gate {
public:
    // Nobody is woken here: closing affects the waits that begin afterwards.
    void Close() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(m_);
        // The predicate covers a gate opened before the wait began as well as spurious wake-ups.
        // When kPatience runs out the wait simply ends and the answer goes out, so a forgotten
        // gate cannot hang the server for good.
        cv_.wait_for(lock, kPatience, [this] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    // Open from the start, so an answer marked as gated goes straight through unless a test has
    // closed the gate first.
    bool open_ = true;
};

// The stand-in opener writes one file per call: the number of its arguments, then each on its own line.
class RecordingOpener {
public:
    RecordingOpener() {
        // The process id keeps test programs running side by side apart; the counter does the same
        // for openers within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("feltline_opener_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        // An earlier process may have had the same id; records it left would be counted as calls
        // of this test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "calls");
        const auto script = dir_ / "opener";
        // The shell's own process id ($$) names the record. It is written under a .part name and
        // renamed when complete, so a reader does not meet half a record. The stream is a
        // temporary that closes at the end of this statement, which matters because a script still
        // open for writing may not be startable.
        std::ofstream(script) << "#!/bin/sh\nout='" << (dir_ / "calls").string()
                              << "'/$$\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > "
                                 "\"$out.part\"\nmv \"$out.part\" \"$out\"\n";
        chmod(script.c_str(), 0755);
        eng::Application::SetURLOpener(script.string());
    }
    ~RecordingOpener() {
        eng::Application::SetURLOpener("");
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Waits until `count` calls have been recorded in all; their records, sorted.
    std::vector<std::string> WaitForCalls(size_t count) const {
        const auto until = Clock::now() + kPatience;
        std::vector<std::string> calls;
        for (;;) {
            // Each pass reads the whole directory again, so what the pass before gathered has to
            // go first.
            calls.clear();
            for (const auto& e : std::filesystem::directory_iterator(dir_ / "calls")) {
                if (e.path().extension() == ".part") continue;
                std::ifstream in(e.path());
                std::ostringstream s;
                s << in.rdbuf();
                calls.push_back(s.str());
            }
            // More records than asked for are returned as they are, and a timeout returns those
            // that came; the caller's comparison with the expected list turns either into a
            // failure that shows the records.
            if (calls.size() >= count || Clock::now() > until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Directory order is unspecified and the file names are process ids, so sorting by content
        // is what makes the result comparable. Expected lists have to be sorted too.
        std::sort(calls.begin(), calls.end());
        return calls;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

// What the opener records for one address given as its only argument.
std::string OneArgument(const std::string& url) { return "1\n" + url + "\n"; }

// Runs the server on a thread of its own while the game ticks on the test's thread. Tests edit the
// shared web addresses in place, so the fixture keeps a copy and puts it back.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = web::CurrentAddresses();
        // Counts log lines that begin with the refusal text; rfind with position 0 matches at the
        // start of the line and nowhere else.
        refusedSink_ = eng::Log::AddSink([this](eng::LogLevel, const std::string& line) {
            if (line.rfind("open link: refused", 0) == 0) ++refused_;
        });
        // One handler serves the answers the test sets, so none is added while the server runs.
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                // The answer is copied out under the lock and the lock released before the gate.
                // Held across the wait, it would block Serve on the test's thread and other
                // requests.
                std::lock_guard<std::mutex> lock(routesMutex_);
                const auto it = routes_.find(req.path);
                if (it == routes_.end()) {
                    res.status = 404;
                    return;
                }
                answer = it->second;
            }
            if (answer.gated) gate_.Wait();
            res.status = answer.status;
            res.set_content(answer.body, answer.type);
        });
        server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        // Binding before the thread starts means the port is known here, so Url can be used as
        // soon as SetUp returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until the server is stopped, hence the thread.
        listener_ = std::thread([this] { server_.listen_after_bind(); });
    }
    void TearDown() override {
        // Opened first: a handler still waiting at the gate would otherwise delay the join below
        // by up to kPatience.
        gate_.Open();
        server_.stop();
        listener_.join();
        eng::Log::RemoveSink(refusedSink_);
        web::CurrentAddresses() = saved_;
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // May be called while the server runs; a second call for the same path replaces its answer.
    void Serve(const std::string& path, int status, std::string body, const char* type = "text/plain",
               bool gated = false) {
        std::lock_guard<std::mutex> lock(routesMutex_);
        routes_[path] = {status, std::move(body), type, gated};
    }
    // Runs frames until `done` holds (at most kPatience of wall-clock time).
    bool TickUntil(TestGame& t, const std::function<bool()>& done) {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. The short sleep leaves time for the server's threads and the request to get on.
        // False means the time ran out.
        const auto until = Clock::now() + kPatience;
        while (!done()) {
            if (Clock::now() > until) return false;
            t.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    struct Answer {
        int status = 200;
        std::string body;
        std::string type;
        bool gated = false;
    };
    std::mutex routesMutex_;
    std::map<std::string, Answer> routes_;
    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
    Gate gate_;
    int refused_ = 0;
    int refusedSink_ = 0;
    web::Addresses saved_;
};

// ================================================================ the rating link

TEST_F(LinksTest, DownloadedLinkReplacesTheBuiltInOneOnlyWhenItHoldsText) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool reachable;
        std::string expected;  // empty: the built-in link stays
    };
    const std::string padded = "  http://a/ \n";
    const Case cases[] = {
        {"an answer", 200, "http://a/rate", true, "http://a/rate"},
        {"padded: stored with its blanks", 200, padded, true, padded},
        {"blank", 200, " \t\r\n ", true, ""},
        {"empty", 200, "", true, ""},
        {"not found", 404, "http://a/missing", true, ""},
        {"server error", 500, "http://a/broken", true, ""},
        {"nobody listening", 200, "", false, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/link" + std::to_string(i++);
        Serve(path, c.status, c.body);
        web::CurrentAddresses().builtInLink = "http://built.in/rate";
        // Set before the game loads, because the request goes out during start-up. Nothing is
        // expected to listen on port 1.
        web::CurrentAddresses().linkText = c.reachable ? Url(path) : "http://127.0.0.1:1/link";
        TestGame t;
        t.Load();
        t.Tick();
        ASSERT_TRUE(t.game->linkRequest);
        ASSERT_TRUE(TickUntil(t, [&] { return t.game->linkRequest->isDone(); }));
        // isDone can turn true before the game has acted on the answer; one more frame lets it
        // store the link.
        t.Tick();
        EXPECT_EQ(t.game->linkUrl, c.expected.empty() ? "http://built.in/rate" : c.expected);
    }
}

TEST_F(LinksTest, RateAndLinkButtonsOpenWhateverIsCurrent) {
    Serve("/slow-link", 200, "https://rate.example/game\n", "text/plain", true);
    // Closed before the game loads, or the answer could arrive ahead of the first check.
    gate_.Close();
    web::CurrentAddresses().builtInLink = "https://built.in/rate";
    web::CurrentAddresses().linkText = Url("/slow-link");
    RecordingOpener opener;
    TestGame t;
    t.Load();
    t.Tick(3);
    // Before the answer: the built-in link.
    ASSERT_FALSE(t.game->linkRequest->isDone());
    t.game->OpenDownloadedLink();
    EXPECT_EQ(opener.WaitForCalls(1), std::vector<std::string>{OneArgument("https://built.in/rate")});
    gate_.Open();
    ASSERT_TRUE(TickUntil(t, [&] { return t.game->linkRequest->isDone(); }));
    t.Tick();
    // Stored with its line end, opened without it.
    EXPECT_EQ(t.game->linkUrl, "https://rate.example/game\n");
    t.game->OpenDownloadedLink();
    EXPECT_EQ(opener.WaitForCalls(2), (std::vector<std::string>{OneArgument("https://built.in/rate"),
                                                                OneArgument("https://rate.example/game")}));
}

// Every button's address goes through the opener's checks: one plain argument or nothing at all.
TEST_F(LinksTest, EveryOpenedAddressIsCheckedAndArrivesAsOneArgument) {
    RecordingOpener opener;
    TestGame t;
    t.LoadAndSettle();
    GameController& g = *t.game;
    // If a shell ever read this address it would be split or expanded; the record must show it
    // unchanged, with an argument count of 1.
    const std::string tricky = "https://h/a;b$(touch${IFS}x)'\"`id`&c=1";
    struct Case {
        std::string address;
        std::function<void()> open;
        std::string opened;  // empty: refused, nothing starts
    };
    // A reference into the shared addresses: each page case writes its address when it is run, not
    // when the table is built.
    auto& pages = web::CurrentAddresses().pages;
    const auto page = [&](int i, std::string address, void (GameController::*method)(), std::string opened) {
        return Case{address,
                    [&pages, &g, i, address, method] {
                        pages[i] = address;
                        (g.*method)();
                    },
                    opened};
    };
    const auto downloaded = [&](std::string address, std::string opened) {
        return Case{address,
                    [&g, address] {
                        g.linkUrl = address;
                        g.OpenDownloadedLink();
                    },
                    opened};
    };
    // Covers blanks trimmed at the ends, schemes other than web ones, a leading dash that a
    // program could take for an option, a blank or line end inside, an address of 3008 characters,
    // and a scheme in capitals, which is accepted.
    const Case cases[] = {
        page(0, "https://h/p?q=1&r=2", &GameController::OpenLinkA, "https://h/p?q=1&r=2"),
        page(1, " \thttps://h/b\r\n", &GameController::OpenLinkB, "https://h/b"),
        page(2, "file:///etc/passwd", &GameController::OpenLinkC, ""),
        page(3, "javascript:alert(1)", &GameController::OpenLinkD, ""),
        page(4, tricky, &GameController::OpenLinkE, tricky),
        downloaded("-h", ""),
        downloaded("https://h/\nrm -rf ~", ""),
        downloaded("https://h/ x", ""),
        downloaded("https://" + std::string(3000, 'a'), ""),
        downloaded("HTTP://h/upper", "HTTP://h/upper"),
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.substr(0, 60));
        const int refusedBefore = refused_;
        c.open();
        if (c.opened.empty()) {
            // One refusal line in the log, and the expected list does not grow, so a call started
            // by mistake can show up in a later comparison.
            EXPECT_EQ(refused_, refusedBefore + 1);
        } else {
            EXPECT_EQ(refused_, refusedBefore);
            expected.push_back(OneArgument(c.opened));
            // Kept sorted to match WaitForCalls, which returns the calls made since the opener was
            // set up.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(opener.WaitForCalls(expected.size()), expected);
        }
    }
    // An empty address is not an address: nothing is asked of the opener.
    g.linkUrl = " \n";
    g.OpenDownloadedLink();
    pages[0].clear();
    g.OpenLinkA();
    EXPECT_EQ(opener.WaitForCalls(expected.size()), expected);
}

// ================================================================ the rating prompt

class RatingPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("feltline_rating_" + std::to_string(::getpid()));
        // Launch numbers are asserted from 1, so nothing may be left from an earlier process with
        // the same id.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        web::CurrentAddresses().builtInLink = "https://built.in/rate";
    }
    void TearDown() override {
        web::CurrentAddresses() = web::Addresses{};
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // One run of the program on the same store.
    std::unique_ptr<TestGame> Launch() {
        auto t = std::make_unique<TestGame>();
        // Chosen before loading, so that start-up counts the launch in this test's store and finds
        // what the run before saved.
        eng::PlayerPrefs::SetDataDirectory(dir_);
        t->LoadAndSettle();
        return t;
    }
    static bool PromptShown(TestGame& t) { return t.game->ratingPopup->gameObject().activeSelf(); }
    // Leaves a match for the menu; true when the prompt came up.
    static bool LeaveMatch(TestGame& t) {
        // A prompt still up from an earlier exit would otherwise be mistaken for a new one.
        t.game->ratingPopup->HideNow();
        t.game->QuitToMainMenu();
        t.Tick();
        return PromptShown(t);
    }
    static void End(std::unique_ptr<TestGame>& t) {
        // Saved before the game is destroyed: the next Launch reads the launch counter and the
        // rated marker from this store.
        eng::PlayerPrefs::Save();
        t.reset();
    }

    std::filesystem::path dir_;
};

// Launches 1 and 2 stay quiet, 3 asks once, 4 asks again because 3 ended unrated, and 5 stays
// quiet until the reset.
TEST_F(RatingPromptTest, FromTheThirdLaunchOncePerRunUntilRated) {
    RecordingOpener opener;
    for (int launch = 1; launch <= 2; ++launch) {
        auto t = Launch();
        ASSERT_EQ(t->game->launchCount, launch);
        EXPECT_FALSE(LeaveMatch(*t)) << "launch " << launch;
        EXPECT_FALSE(LeaveMatch(*t)) << "launch " << launch;
        End(t);
    }
    auto t = Launch();
    EXPECT_TRUE(LeaveMatch(*t)) << "third launch";
    EXPECT_FALSE(LeaveMatch(*t)) << "once per run";
    End(t);

    t = Launch();
    ASSERT_TRUE(LeaveMatch(*t));
    t->game->RateGame();
    EXPECT_FLOAT_EQ(t->game->ratingPopup->target, 0.f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(names::prefs::kRated, 0), 1);
    EXPECT_EQ(opener.WaitForCalls(1), std::vector<std::string>{OneArgument("https://built.in/rate")});
    End(t);

    t = Launch();
    EXPECT_FALSE(LeaveMatch(*t)) << "rated in an earlier run";
    // A full reset deletes the marker: this run (still counted as its fifth launch) may ask again.
    eng::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(LeaveMatch(*t));
    End(t);
    // Later runs count their launches from one again.
    t = Launch();
    EXPECT_EQ(t->game->launchCount, 1);
    EXPECT_FALSE(LeaveMatch(*t));
    End(t);
}

// ================================================================ the promotion panel

class PromotionTest : public LinksTest {
protected:
    // The base goes first: Url needs the port it binds. Picture widths 3 and 2 tell the two
    // pictures apart, and the addresses are set before the game loads.
    void SetUp() override {
        LinksTest::SetUp();
        Serve("/i.png", 200, TinyPng(3), "image/png");
        Serve("/slow.png", 200, TinyPng(2), "image/png", true);
        Serve("/missing.png", 404, "<html>not here</html>", "text/html");
        Serve("/page.png", 200, "<html>a page, not a picture</html>", "text/html");
        web::CurrentAddresses().promotion = Url("/promo");
        web::CurrentAddresses().promotionSeparator = '|';
        t.LoadAndSettle();
    }
    // The promotion text for this test; the request asks for the service's address followed by 2.
    void PromotionText(int status, const std::string& body) { Serve("/promo2", status, body); }

    GameController& g() { return *t.game; }
    bool Active(std::string_view name) { return t.Object(name).activeInHierarchy(); }
    // Opens the panel as the News button does and runs frames until the routine has come to one of its
    // ends on the main menu: the picture, the error view, or closed.
    bool OpenAndWait() {
        g().OpenPromotion();
        return TickUntil(t, [&] {
            // While the loading panel is up with no error, the routine is still under way.
            return Active(names::kPromoPanel) || Active(names::kPromoErrorObject) || !Active(names::kPromoLoadingPanel);
        });
    }
    void ExpectClosed() {
        EXPECT_FALSE(Active(names::kPromoLoadingPanel));
        EXPECT_FALSE(Active(names::kPromoPanel));
        EXPECT_FALSE(Active(names::kPromoCloseButton));
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    }
    // The error is shown inside the loading panel, so that stays up; the game's time has to keep
    // running.
    void ExpectErrorView() {
        EXPECT_TRUE(Active(names::kPromoLoadingPanel));
        EXPECT_TRUE(Active(names::kPromoErrorObject));
        EXPECT_FALSE(Active(names::kPromoSpinner));
        EXPECT_FALSE(Active(names::kPromoPanel));
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    }

    TestGame t;
};

TEST_F(PromotionTest, PictureStopsTheGameAndItsLinkUsesOnlyTheSecondItem) {
    RecordingOpener opener;
    PromotionText(200, Url("/i.png") + "|" + Url("/page") + "|" + Url("/third"));
    ASSERT_TRUE(OpenAndWait());
    EXPECT_TRUE(Active(names::kPromoPanel));
    EXPECT_TRUE(Active(names::kPromoCloseButton));
    EXPECT_FALSE(Active(names::kPromoLoadingPanel));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    ASSERT_NE(g().promoImage->texture, nullptr);
    // Width 3 shows that this is the picture of /i.png.
    EXPECT_EQ(g().promoImage->texture->width(), 3);
    EXPECT_EQ(g().promoItems.size(), 3u);

    g().OpenPromotionLink();
    ExpectClosed();
    EXPECT_EQ(opener.WaitForCalls(1), std::vector<std::string>{OneArgument(Url("/page"))});
}

TEST_F(PromotionTest, CloseButtonRestoresTheTimeScale) {
    PromotionText(200, Url("/i.png") + "|" + Url("/page"));
    ASSERT_TRUE(OpenAndWait());
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    g().ClosePromotion();
    ExpectClosed();
    // A second opening starts clean: the error view and the spinner are set again.
    ASSERT_TRUE(OpenAndWait());
    EXPECT_TRUE(Active(names::kPromoPanel));
    g().ClosePromotion();
}

TEST_F(PromotionTest, BlankTextClosesThePanel) {
    // Status 200 with nothing but blanks counts as no promotion, not as a failure.
    PromotionText(200, " \r\n\t");
    ASSERT_TRUE(OpenAndWait());
    ExpectClosed();
    EXPECT_FALSE(Active(names::kPromoErrorObject));
}

TEST_F(PromotionTest, FailuresOfEitherRequestShowTheErrorView) {
    struct Case {
        const char* name;
        int status;
        std::string text;
    };
    const Case cases[] = {
        {"text not found", 404, Url("/i.png") + "|" + Url("/page")},
        {"picture not found", 200, Url("/missing.png") + "|" + Url("/page")},
        {"a page where the picture should be", 200, Url("/page.png") + "|" + Url("/page")},
        {"a picture address that is no web address", 200, "file:///etc/hostname|" + Url("/page")},
        {"nobody serves the picture", 200, "http://127.0.0.1:1/i.png|" + Url("/page")},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter goes up here, so the next line subtracts 1: the first case asks at /case0/
        // and is served at /case0/2.
        web::CurrentAddresses().promotion = Url("/case" + std::to_string(i++) + "/");
        Serve("/case" + std::to_string(i - 1) + "/2", c.status, c.text);
        ASSERT_TRUE(OpenAndWait());
        ExpectErrorView();
        EXPECT_EQ(g().promoImage->texture, nullptr);
        // The loading card's own button closes it.
        g().ClosePromotion();
        ExpectClosed();
    }
}

TEST_F(PromotionTest, NoServiceSetFailsAtOnce) {
    web::CurrentAddresses().promotion.clear();
    ASSERT_TRUE(OpenAndWait());
    ExpectErrorView();
}

TEST_F(PromotionTest, PictureArrivingAfterTheMenuWasLeftIsNotShownAndThePanelStillCloses) {
    PromotionText(200, Url("/slow.png") + "|" + Url("/page"));
    gate_.Close();
    g().OpenPromotion();
    // Waits until the text has been read and the picture request exists; leaving the menu sooner
    // would test a different stage.
    ASSERT_TRUE(TickUntil(t, [&] { return g().promoImageRequest != nullptr; }));
    g().GoToScreen(t.ScreenName(names::kSettingsScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kSettingsScreen)));
    gate_.Open();
    ASSERT_TRUE(TickUntil(t, [&] { return g().promoImageRequest->isDone(); }));
    // Frames after the request is done, so the routine has had its chance to show the picture.
    t.Tick(2);
    EXPECT_FALSE(Active(names::kPromoPanel));
    EXPECT_FALSE(Active(names::kPromoCloseButton));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    // Still loading, with the card's own close button there to end it.
    EXPECT_TRUE(Active(names::kPromoLoadingPanel));
    EXPECT_TRUE(Active(kPromoCardClose));
    g().ClosePromotion();
    ExpectClosed();
}

TEST_F(PromotionTest, LinkWithoutASecondItemOnlyCloses) {
    RecordingOpener opener;
    // Before any promotion came.
    g().OpenPromotionLink();
    ExpectClosed();
    // A text without a separator holds just the picture's address.
    PromotionText(200, Url("/i.png"));
    ASSERT_TRUE(OpenAndWait());
    ASSERT_TRUE(Active(names::kPromoPanel));
    g().OpenPromotionLink();
    ExpectClosed();
    // Nothing was opened: a later plain link is the only call the opener sees.
    web::CurrentAddresses().pages[0] = "https://h/only";
    g().OpenLinkA();
    // Had either promotion link opened something, its record would stand here beside the plain
    // link.
    EXPECT_EQ(opener.WaitForCalls(1), std::vector<std::string>{OneArgument("https://h/only")});
}

}  // namespace
}  // namespace feltline::testing
