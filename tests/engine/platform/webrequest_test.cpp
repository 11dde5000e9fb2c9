// Web requests against a loopback HTTP server in this process. Nothing here leaves 127.0.0.1.
#include "engine/platform/webrequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_support.h"

namespace {

using eng::WebRequest;
using Clock = std::chrono::steady_clock;

// Drives WebRequest against an httplib server that runs on its own thread, with one route for each
// behaviour under test. A request starts when it is constructed and works in the background, but
// its result shows only after a hand-over on the test's thread: WaitDone() makes it directly, and
// the coroutine tests get it from the engine's ticks. Handlers run on server threads and talk to
// the tests through atomic flags. Waits are bounded, so a request that never ends fails its test
// instead of hanging the run.
constexpr auto kPatience = std::chrono::seconds(5);  // the longest any wait here may take

using testing_support::EncodePng;

// Three by two pixels, each a different colour.
const std::vector<uint8_t> kPixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
                                      10,  20, 30, 40,  50, 60,  70, 80,  255, 255, 255, 0};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    // Binding to port 0 lets the system choose a free port, getsockname reads which one it was,
    // and closing gives it back. The socket never listened, so a connection there is refused.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

class WebRequestTest : public ::testing::Test {
protected:
    // Routes are registered before the server thread starts, and SetUp returns once the server is
    // running, so a test's first request cannot come too early.
    void SetUp() override {
        eng::Log::SetStderr(false);
        server_.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBody, "text/plain");
            served_ = true;
        });
        server_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            // The largest body that must still be accepted; /big is one byte longer.
            res.set_content(std::string(WebRequest::kMaxTextBytes, 'a'), "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(WebRequest::kMaxTextBytes + 1, 'a'), "text/plain");
        });
        // No length announced: the cap must hold while the body streams in.
        server_.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // offset counts the bytes sent so far. The body ends by itself a little past four
                // times the cap, so a client that fails to stop early still gets an end instead of
                // an endless stream.
                if (offset > 4 * WebRequest::kMaxTextBytes) {
                    sink.done();
                    return true;
                }
                const std::string chunk(4096, 'b');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(EncodePng(3, 2, kPixels), "image/png");
        });
        server_.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            // One pixel wider than allowed and one row high: the file stays small, so the side
            // limit is what refuses it, not the byte limit.
            res.set_content(EncodePng(WebRequest::kMaxImageSide + 1, 1,
                                      std::vector<uint8_t>((WebRequest::kMaxImageSide + 1) * 4, 7)),
                            "image/png");
        });
        server_.Get("/heavy.png", [](const httplib::Request&, httplib::Response& res) {
            // A valid 1x1 picture with padding behind it. The padding alone is as long as the cap,
            // so the file is over it while its picture is tiny.
            res.set_content(EncodePng(1, 1, {1, 2, 3, 4}) + std::string(WebRequest::kMaxImageBytes, '\0'), "image/png");
        });
        server_.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
            // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so byte 33
            // ends chunk 1. Cutting at 40 leaves 7 bytes, not enough for the length and type of
            // chunk 2.
            res.set_content(EncodePng(3, 2, kPixels).substr(0, 40), "image/png");
        });
        server_.Get("/broken-data.png", [](const httplib::Request&, httplib::Response& res) {
            // Ten bytes more: chunk 2 now has its length and type, which end at byte 41, and 9
            // bytes of its data.
            res.set_content(EncodePng(3, 2, kPixels).substr(0, 50), "image/png");
        });
        server_.Get("/words.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type claims a PNG, so the bytes themselves have to give it away.
            res.set_content("this is not a picture", "image/png");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            // The body is there to show that the text of an error page does not end up in text().
            res.set_content("not here", "text/plain");
        });
        server_.Get("/to-file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // /hop/N answers with N redirects before the text: /hop/3 goes through 2 and 1 to 0.
        server_.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) res.set_content("arrived", "text/plain");
            else res.set_redirect(Url("/hop/" + std::to_string(left - 1)));
        });
        // Holds the answer back, but polls stopping_ so that TearDown need not sit out the full
        // five seconds.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            const auto until = Clock::now() + kPatience;
            while (!stopping_ && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        // Sends a little every few milliseconds until the client goes away.
        server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            streamStarted_ = true;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (stopping_) return false;
                // A failed write is how the server learns that the client has gone;
                // StoppingTheCoroutineCancelsTheTransfer waits for the flag set here.
                if (!sink.write("x", 1)) {
                    clientLeft_ = true;
                    return false;
                }
                return true;
            });
        });
        server_.set_keep_alive_max_count(1);  // no idle connections to wait out when the server stops
        // Binding is kept apart from listening so that the port is known before the thread starts
        // and Url() can use it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Must come before stop and join: /slow and /stream look at this flag to finish, and the
        // server thread does not end while a handler is still running.
        stopping_ = true;
        server_.stop();
        thread_.join();
        eng::Log::SetStderr(true);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Hands finished transfers over, as the frame loop does, until the request is done.
    static bool WaitDone(const WebRequest& r) {
        // Returns false when the time is up, so callers assert on the result. The hand-over
        // happens inside the loop, on the calling thread.
        const auto until = Clock::now() + kPatience;
        while (!r.isDone() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            WebRequest::DeliverFinished();
        }
        return r.isDone();
    }
    // Unlike WaitDone(), this hands nothing over, so a test can wait for the server without making
    // a result visible.
    template <class Pred>
    static bool WaitFor(Pred pred) {
        const auto until = Clock::now() + kPatience;
        while (!pred() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return pred();
    }

    // Blanks, a newline and a tab at the ends would reveal any trimming.
    const std::string kBody = "  a link\n\t ";
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false}, served_{false}, streamStarted_{false}, clientLeft_{false};
};

TEST_F(WebRequestTest, TextArrivesUntouchedAndOnlyAtTheHandOver) {
    WebRequest r(Url("/text"));
    // Nothing but the constructor has run so far, so a served request shows that construction
    // starts the transfer.
    ASSERT_TRUE(WaitFor([&] { return served_.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the worker has long finished
    EXPECT_FALSE(r.isDone()) << "the result must become visible on the main thread's hand-over only";
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.error(), "");
    EXPECT_EQ(r.text(), kBody);
    EXPECT_EQ(r.responseCode(), 200);
    EXPECT_EQ(r.image(), nullptr);
}

TEST_F(WebRequestTest, ImageIsDecodedToRgbaPixels) {
    WebRequest r(Url("/image.png"), WebRequest::Kind::Image);
    ASSERT_TRUE(WaitDone(r));
    ASSERT_EQ(r.error(), "");
    ASSERT_NE(r.image(), nullptr);
    EXPECT_EQ(r.image()->width, 3);
    EXPECT_EQ(r.image()->height, 2);
    EXPECT_EQ(r.image()->pixels, kPixels);
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToThree) {
    // Three redirects are the most that may be followed; /hop/4 in the failure table is the first
    // count refused.
    WebRequest r(Url("/hop/3"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.error(), "");
    EXPECT_EQ(r.text(), "arrived");
}

TEST_F(WebRequestTest, TextOfExactlyTheCapIsAccepted) {
    WebRequest r(Url("/exact"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.error(), "");
    EXPECT_EQ(r.text().size(), WebRequest::kMaxTextBytes);
}

struct FailureCase {
    const char* name;
    std::string path;  // on the test server, or a whole address when it has a scheme
    WebRequest::Kind kind;
    // A piece of the message. "onnect" and "edirect" leave out the first letter, so either case
    // matches.
    const char* errorHas;
};

TEST_F(WebRequestTest, FailuresAreErrorsWithAMessage) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text";
    const FailureCase cases[] = {
        {"not found", "/missing", WebRequest::Kind::Text, "404"},
        {"closed port", closed, WebRequest::Kind::Text, "onnect"},
        {"text over the cap", "/big", WebRequest::Kind::Text, "larger than 65536"},
        {"streamed text over the cap", "/big-stream", WebRequest::Kind::Text, "larger than 65536"},
        {"image file over the cap", "/heavy.png", WebRequest::Kind::Image, "larger than 8388608"},
        {"image too wide", "/wide.png", WebRequest::Kind::Image, "4097x1"},
        // The decoder's own words for these are a piece of a chunk name, or nothing.
        {"image cut short after its header", "/broken.png", WebRequest::Kind::Image, "cut short after chunk 1"},
        {"image cut short in its data", "/broken-data.png", WebRequest::Kind::Image, "cut short inside chunk 2 (IDAT)"},
        {"not an image", "/words.png", WebRequest::Kind::Image, "not a PNG or JPEG"},
        {"redirect to a file", "/to-file", WebRequest::Kind::Text, "file"},
        {"four redirects", "/hop/4", WebRequest::Kind::Text, "edirect"},
        {"another scheme", "ftp://127.0.0.1:" + std::to_string(port_) + "/text", WebRequest::Kind::Text, "ftp"},
        {"no address", "", WebRequest::Kind::Text, "no address"},
        {"no address for a picture", "", WebRequest::Kind::Image, "no address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed before the request exists, so a failure logged as early as the constructor is
        // caught too.
        eng::LogCapture log;
        // An empty path must stay empty to test the missing address, and a path with a scheme is
        // already whole; the rest are put on the test server.
        WebRequest r(c.path.empty() || c.path.find("://") != std::string::npos ? c.path : Url(c.path), c.kind);
        ASSERT_TRUE(WaitDone(r));
        EXPECT_NE(r.error().find(c.errorHas), std::string::npos) << r.error();
        // Holds for failures that come after bytes have arrived as well, such as the 404 with its
        // body or the stream cut at the cap.
        EXPECT_EQ(r.text(), "");
        EXPECT_EQ(r.image(), nullptr);
        EXPECT_TRUE(log.Contains(r.error())) << "a failure is logged";
    }
}

// Pictures are decoded apart from the transfers: a text asked for after a picture arrives while that
// picture still waits for its decoding.
TEST_F(WebRequestTest, TextIsNotHeldBehindAPictureBeingDecoded) {
    // Paused before the picture is asked for, or it might be decoded before the text is done.
    WebRequest::PauseImageDecoding(true);
    WebRequest picture(Url("/image.png"), WebRequest::Kind::Image);
    WebRequest text(Url("/text"));
    const bool textDone = WaitDone(text);
    // Both states are stored and decoding is resumed before anything is checked, so the pause,
    // which is global, is lifted whatever the outcome.
    const bool pictureDone = picture.isDone();
    WebRequest::PauseImageDecoding(false);
    EXPECT_TRUE(textDone);
    EXPECT_EQ(text.text(), kBody);
    EXPECT_FALSE(pictureDone);
    ASSERT_TRUE(WaitDone(picture));
    ASSERT_NE(picture.image(), nullptr);
    EXPECT_EQ(picture.image()->pixels, kPixels);
}

TEST_F(WebRequestTest, SlowServerRunsIntoTheTimeOut) {
    const auto start = Clock::now();
    // The handler would answer after five seconds at the latest. Ending within three therefore
    // shows that the request's own limits stopped it.
    WebRequest r(Url("/slow"), WebRequest::Kind::Text, {1000, 150});
    ASSERT_TRUE(WaitDone(r));
    EXPECT_NE(r.error().find("timed out"), std::string::npos) << r.error();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << "the limit did not end the transfer";
}

// ---- In coroutines

class Fetcher : public eng::Behaviour {
public:
    std::string url;
    // Weak, so that watching the request does not keep it alive: once the coroutine's own pointer
    // is gone, expired() can tell.
    std::weak_ptr<WebRequest> request;
    bool resumed = false;
    std::string text;

    eng::Routine Fetch() {
        auto r = std::make_shared<WebRequest>(url);
        request = r;
        // Suspends until the request is done. The lines below do not run if the routine is stopped
        // here, so resumed stays false.
        co_yield r;
        resumed = true;
        text = r->text();
    }
};

class WebCoroutineTest : public WebRequestTest {
protected:
    Fetcher& MakeFetcher(const std::string& path) {
        // The scene owns the Fetcher, so the returned reference holds as long as that scene is
        // loaded.
        engine_.LoadScene("web", [](eng::Scene& s) { s.CreateObject("fetcher").AddComponent<Fetcher>(); });
        Fetcher* f = engine_.activeScene()->FindAny("fetcher")->GetComponent<Fetcher>();
        f->url = Url(path);
        return *f;
    }
    // Ticks instead of calling DeliverFinished(), so these tests also prove that the frame loop
    // makes the hand-over and resumes the routine.
    template <class Pred>
    bool TickUntil(Pred pred) {
        const auto until = Clock::now() + kPatience;
        while (!pred() && Clock::now() < until) {
            engine_.Tick(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    eng::Engine engine_;
};

TEST_F(WebCoroutineTest, CoroutineResumesWithTheResult) {
    Fetcher& f = MakeFetcher("/text");
    f.StartCoroutine(f.Fetch());
    // Starting the routine runs it no further than its wait; the result needs a tick.
    EXPECT_FALSE(f.resumed);
    ASSERT_TRUE(TickUntil([&] { return f.resumed; }));
    EXPECT_EQ(f.text, kBody);
    // The routine has run to its end, and the request went with its local pointer.
    EXPECT_TRUE(f.request.expired());
}

TEST_F(WebCoroutineTest, StoppingTheCoroutineCancelsTheTransfer) {
    Fetcher& f = MakeFetcher("/stream");
    f.StartCoroutine(f.Fetch());
    // Makes sure the transfer is under way, so that the stop cuts off a running stream and not a
    // request still waiting to connect.
    ASSERT_TRUE(TickUntil([&] { return streamStarted_.load(); }));
    engine_.RunFor(0.1f);
    // Some frames have passed and the request is still held, so its release below is the work of
    // the stop.
    ASSERT_FALSE(f.request.expired());
    f.StopAllCoroutines();
    // Checked without a tick in between: stopping must destroy the routine's locals at once, and
    // the request with them.
    EXPECT_TRUE(f.request.expired()) << "the stopped routine still holds its request";
    EXPECT_TRUE(WaitFor([&] { return clientLeft_.load(); })) << "the transfer went on after the stop";
    // More frames give a late result the chance to wake the stopped routine, which must not
    // happen.
    engine_.RunFor(0.2f);
    EXPECT_FALSE(f.resumed);
}

}  // namespace
