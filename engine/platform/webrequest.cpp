/*
 * Carries each download from the main thread to a libcurl worker thread, for a picture on to a
 * decoding thread, and back. The request and the threads share one Transfer through shared_ptr, so
 * a request can be destroyed while a thread still works on its transfer. The release store of
 * `finished` publishes the results, and Deliver reads them only after its acquire load has seen
 * it. Cancelling just sets a flag, which the worker checks in its loop and in the body callback.
 */
#include "engine/platform/webrequest.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/services.h"

namespace eng {

// The request fills in the fields from url to cap before it submits the transfer; after that they
// are only read, so they need no lock.
struct WebRequest::Transfer {
    std::string url;
    Kind kind = Kind::Text;
    Limits limits;
    size_t cap = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    // Written by the worker before `finished` is set, read by the main thread after.
    std::string body;
    std::string error;
    long status = 0;
    std::optional<eng::Picture> image;
    // The worker's own.
    CURL* easy = nullptr;
    // Tells a body cut off at the cap from other write errors, since both reach Finish as the same
    // libcurl code.
    bool overCap = false;
    // libcurl writes here while the transfer runs, so the buffer must outlive the easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = WebRequest::Transfer;

// Addresses on this machine are never sent to a proxy (tests run their server on 127.0.0.1).
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";
constexpr int kPollMs = 200;  // the longest the worker sleeps without a wake-up

// libcurl calls this for each piece of the body and aborts the transfer when the result differs
// from the piece's size. With a cap of 65536 and 60000 bytes held, a piece of 8000 is refused,
// while one of 5536 just fits.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->cancelled.load(std::memory_order_relaxed)) return 0;
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// A cancelled transfer skips the decoding but is still marked finished. The downloaded bytes are
// freed before that store, because afterwards the main thread may be reading the transfer.
void Decode(Transfer& t) {
    if (!t.cancelled.load()) t.image = eng::Picture::Decode(t.body, WebRequest::kMaxImageSide, t.error);
    std::string().swap(t.body);
    t.finished.store(true, std::memory_order_release);
}

// Pictures are decoded on a thread of their own, so that text transfers are never held behind a large
// picture's decoding. Never destroyed: the transfer worker may hand it a picture late in the exit sequence.
class Decoder {
public:
    static Decoder& Get() {
        static Decoder* decoder = new Decoder;
        return *decoder;
    }
    void Submit(std::shared_ptr<Transfer> t) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(t));
        }
        wake_.notify_one();
    }
    void SetPaused(bool paused) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            paused_ = paused;
        }
        wake_.notify_one();
    }

private:
    Decoder() {
        std::thread([this] { Run(); }).detach();
    }
    [[noreturn]] void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // The condition is checked again on each wake-up, so a false one does no harm. Pausing
            // holds back queued pictures only; one already being decoded runs to its end.
            wake_.wait(lock, [this] { return !paused_ && !queue_.empty(); });
            std::shared_ptr<Transfer> t = std::move(queue_.front());
            queue_.pop_front();
            // Decoding runs without the lock, so Submit and SetPaused never wait for a picture.
            lock.unlock();
            Decode(*t);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Transfer>> queue_;
    bool paused_ = false;
};

// One worker thread runs every transfer through libcurl's multi interface.
class Worker {
public:
    static Worker& Get();
    void Submit(std::shared_ptr<Transfer> t) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        // Ends the worker's multi_poll early, or makes its next one return at once; otherwise the
        // new transfer could wait up to kPollMs. libcurl allows this call from another thread.
        curl_.multi_wakeup(multi_);
    }
    void Wake() { curl_.multi_wakeup(multi_); }

    explicit Worker(const CurlLibrary& curl) : curl_(curl) {
        curl_.global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_.multi_init();
        // The thread starts last because Run uses multi_ at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker();

private:
    void Run();
    void Start(const std::shared_ptr<Transfer>& t);
    void Finish(const std::shared_ptr<Transfer>& t, CURLcode code);
    void Drop(std::vector<std::shared_ptr<Transfer>>::iterator it);

    const CurlLibrary& curl_;
    // Guards incoming_ and stopping_, the two fields that both sides touch.
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<Transfer>> active_;  // the worker's own
    std::thread thread_;
};

// A request destroyed late in the exit sequence must not reach a worker that is gone.
std::mutex& WorkerMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Guarded by WorkerMutex; null before the first transfer is submitted and again once the worker is
// being destroyed.
Worker* liveWorker = nullptr;

Worker& Worker::Get() {
    // Dereferences the library, so callers must have checked that CurlLibrary::Get() is not null,
    // as the WebRequest constructor does.
    static Worker worker(*CurlLibrary::Get());
    std::lock_guard<std::mutex> lock(WorkerMutex());
    liveWorker = &worker;
    return worker;
}

// The order matters: first no request can reach the worker any more, then the thread is told to
// stop and joined, and only then is the multi handle freed, which Run uses until it returns.
Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(WorkerMutex());
        liveWorker = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_.multi_wakeup(multi_);
    thread_.join();
    curl_.multi_cleanup(multi_);
    curl_.global_cleanup();
}

void Worker::Start(const std::shared_ptr<Transfer>& t) {
    CURL* e = curl_.easy_init();
    t->easy = e;
    curl_.easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Keeps libcurl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl_.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easy_setopt(e, CURLOPT_MAXREDIRS, WebRequest::kMaxRedirects);
    curl_.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->limits.connectTimeoutMs);
    curl_.easy_setopt(e, CURLOPT_TIMEOUT_MS, t->limits.totalTimeoutMs);
    // Refuses a body whose announced length is over the cap before it is downloaded; WriteBody
    // catches those that announce none.
    curl_.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_.easy_setopt(e, CURLOPT_NOPROXY, kNoProxy);
    curl_.easy_setopt(e, CURLOPT_USERAGENT, "feltline");
    curl_.easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_.multi_add_handle(multi_, e);
    // This shared_ptr keeps the transfer alive while libcurl holds raw pointers to it and to its
    // error buffer.
    active_.push_back(t);
}

// The cap is tested first, since WriteBody's refusal would otherwise be reported as a plain write
// error. A completed 404 gives "HTTP status 404". A good picture leaves here unfinished, and the
// decoder sets `finished` later.
void Worker::Finish(const std::shared_ptr<Transfer>& transfer, CURLcode code) {
    Transfer& t = *transfer;
    curl_.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    const std::string capText = "the body is larger than " + std::to_string(t.cap) + " bytes";
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.error = capText;
    } else if (code != CURLE_OK) {
        t.error = t.errorBuffer[0] ? t.errorBuffer : curl_.easy_strerror(code);
    } else if (t.status < 200 || t.status > 299) {
        t.error = "HTTP status " + std::to_string(t.status);
    } else if (t.kind == WebRequest::Kind::Image) {
        Decoder::Get().Submit(transfer);  // finishes it there
        return;
    }
    // A picture gets here only after a failure, so its partial body is dropped; a text keeps its
    // body only on success.
    if (t.kind == WebRequest::Kind::Image || !t.error.empty()) std::string().swap(t.body);
    t.finished.store(true, std::memory_order_release);
}

void Worker::Drop(std::vector<std::shared_ptr<Transfer>>::iterator it) {
    // libcurl wants the handle taken out of the multi handle before it is freed.
    curl_.multi_remove_handle(multi_, (*it)->easy);
    curl_.easy_cleanup((*it)->easy);
    (*it)->easy = nullptr;
    active_.erase(it);
}

void Worker::Run() {
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> arrived;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            // Swapping the list out keeps the lock short: Submit does not wait while the transfers
            // are set up.
            arrived.swap(incoming_);
        }
        for (auto& t : arrived)
            if (!t->cancelled.load()) Start(t);
        for (auto it = active_.begin(); it != active_.end();) {
            if ((*it)->cancelled.load()) {
                Drop(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_.multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_.multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Both values are copied first, because the message is no longer valid once Drop
            // removes the handle.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->easy == easy; });
            if (it == active_.end()) continue;
            Finish(*it, code);
            Drop(it);
        }
        // Sleeps until a socket is ready, a wake-up arrives or the time is up.
        curl_.multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    while (!active_.empty()) Drop(active_.begin());
}

// Requests alive on the main thread, for the hand-over. Never destroyed (see WorkerMutex).
std::vector<WebRequest*>& LiveRequests() {
    static auto* live = new std::vector<WebRequest*>;
    return *live;
}

class WebSystem final : public EngineSystem {
public:
    void Events() override { WebRequest::DeliverFinished(); }
};

WebSystem& System() {
    static WebSystem* system = new WebSystem;
    return *system;
}

// Runs during static initialisation, so that the event phase can deliver results; the comma
// expression merely gives the constant a value.
[[maybe_unused]] const bool systemRegistered = (RegisterServiceSystem(System()), true);

}  // namespace

WebRequest::WebRequest(std::string url, Kind kind, Limits limits) : url_(std::move(url)), kind_(kind) {
    transfer_ = std::make_shared<Transfer>();
    transfer_->url = url_;
    transfer_->kind = kind;
    transfer_->limits = limits;
    transfer_->cap = kind == Kind::Text ? kMaxTextBytes : kMaxImageBytes;
    LiveRequests().push_back(this);
    AttachServiceSystems();
    // With no address there is nothing to fetch: it fails at the next hand-over like any request, without
    // waking the transfer thread (and libcurl's start-up, some MiB) for nothing.
    if (url_.empty() || !CurlLibrary::Get()) {
        transfer_->error = url_.empty() ? "no address to fetch" : "no HTTP library (libcurl) to fetch with";
        transfer_->finished.store(true, std::memory_order_release);
        return;
    }
    Worker::Get().Submit(transfer_);
}

WebRequest::~WebRequest() {
    auto& live = LiveRequests();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // After Deliver there is no transfer left to cancel. Otherwise the flag is set before the
    // wake-up, so the woken worker sees it, and the lock keeps the worker from being destroyed
    // between the test and the call.
    if (transfer_ && !transfer_->finished.load(std::memory_order_acquire)) {
        transfer_->cancelled.store(true);
        std::lock_guard<std::mutex> lock(WorkerMutex());
        if (liveWorker) liveWorker->Wake();
    }
}

void WebRequest::Deliver() {
    // done_ is tested first because transfer_ is null once the result was handed over.
    if (done_ || !transfer_->finished.load(std::memory_order_acquire)) return;
    Transfer& t = *transfer_;
    responseCode_ = t.status;
    error_ = std::move(t.error);
    if (kind_ == Kind::Text && error_.empty()) text_ = std::move(t.body);
    image_ = std::move(t.image);
    transfer_.reset();
    done_ = true;
    if (!error_.empty()) Log::Warning("web request ", url_, " failed: ", error_);
}

void WebRequest::PauseImageDecoding(bool paused) { Decoder::Get().SetPaused(paused); }

void WebRequest::DeliverFinished() {
    // Deliver must not create or destroy a request, since that would change the list during this
    // loop.
    for (WebRequest* request : LiveRequests()) request->Deliver();
}

}  // namespace eng
