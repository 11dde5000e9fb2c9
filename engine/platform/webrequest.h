// Downloads: a GET of a text or of a picture, started when the request is made and waited for in a
// coroutine:
//
//     auto request = std::make_shared<eng::WebRequest>(url);
//     co_yield request;                       // resumed on the main thread once it has finished
//     if (request->error().empty()) Use(request->text());
//
// The transfer runs on a worker thread (libcurl). Its result becomes visible on the main thread only, in
// the frame loop's event phase (or DeliverFinished), so a coroutine sees it the same frame. Only http and
// https are allowed, also on redirects (at most kMaxRedirects); loopback addresses never go through a
// proxy. A non-2xx status, a time-out, a body over the cap, or a picture that does not decode is an error
// with a message; the error text is empty on success. Destroying the request (the coroutine that waited
// was stopped and dropped it) cancels the transfer; the worker never touches the request object.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/platform/image.h"

namespace eng {

struct WebRequestLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
};

class WebRequest final : public AsyncOperation {
public:
    enum class Kind { Text, Image };
    using Limits = WebRequestLimits;

    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxImageBytes = 8 * 1024 * 1024;
    static constexpr int kMaxImageSide = 4096;  // pixels
    static constexpr long kMaxRedirects = 3;

    explicit WebRequest(std::string url, Kind kind = Kind::Text, Limits limits = {});
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const override { return done_; }
    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    // Empty on success; what went wrong otherwise. Meaningful once done.
    const std::string& error() const { return error_; }
    // The body of a text request, untouched.
    const std::string& text() const { return text_; }
    // The decoded picture of an image request that succeeded, else null.
    const eng::Picture* image() const { return image_ ? &*image_ : nullptr; }
    // The last HTTP status seen (0 when none was received).
    long responseCode() const { return responseCode_; }

    // Hands finished transfers over to their requests. The frame loop calls it; a test without an engine
    // may call it itself. Main thread only.
    static void DeliverFinished();
    // Tests: while paused, downloaded pictures wait undecoded (their requests stay unfinished); pictures
    // are decoded on a thread of their own, apart from the transfers.
    static void PauseImageDecoding(bool paused);

    struct Transfer;

private:
    void Deliver();

    std::string url_;
    Kind kind_;
    std::shared_ptr<Transfer> transfer_;
    bool done_ = false;
    std::string error_;
    std::string text_;
    std::optional<eng::Picture> image_;
    long responseCode_ = 0;
};

}  // namespace eng
