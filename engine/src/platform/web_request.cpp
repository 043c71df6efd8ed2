/*
 * Downloads one http or https address through libcurl's multi interface, driven by the caller
 * instead of a thread of its own. The constructor prepares the transfer, poll() moves it on until
 * isDone(), and receive() gathers the bytes in body_. Every ending passes through finish(), either
 * from complete() or from fail(), and fail() can already run inside the constructor. The curl
 * handles live in transfer_, which is dropped as soon as the request ends.
 */
#include "engine/platform/web_request.hpp"

#include <algorithm>

#include <curl/curl.h>

#include "curl_setup.hpp"
#include "engine/base/redacted_url.hpp"
#include "engine/base/web_address.hpp"

namespace eng {

namespace {

constexpr long kMaxRedirects = 5;

// libcurl reads a timeout of 0 as "no limit" or "use the default", so anything below a millisecond
// is raised to 1: 0.0004 s would otherwise be cut to 0.
long milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

} // namespace

struct WebRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        // The easy handle has to leave the multi handle before either is cleaned up. Handles left
        // null by a failed setup are skipped.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

std::shared_ptr<WebRequest> WebRequest::get(std::string url, const WebLimits& limits) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), limits));
}

WebRequest::WebRequest(std::string url, const WebLimits& limits) : url_(std::move(url)), limits_(limits) {
    if (!isWebAddress(url_)) {
        fail("only http and https addresses are downloaded: '" + redactedUrl(url_) + "'");
        return;
    }
    setUpCurl();
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    if (!t.multi || !t.easy) {
        fail("libcurl could not be set up");
        return;
    }
    CURL* h = t.easy;
    curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Answers with a status of 400 or more end as errors instead of delivering their page as the
    // body.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connectSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, milliseconds(limits_.totalSeconds));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WebRequest::receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "skyshift");
    if (curl_multi_add_handle(t.multi, h) != CURLM_OK) fail("libcurl refused the request");
}

WebRequest::~WebRequest() = default;

std::size_t WebRequest::receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    const std::size_t length = size * count;
    // Servers need not announce the length, so the cap is also checked as bytes arrive.
    if (request.body_.size() + length > request.limits_.maxBytes) {
        request.overCap_ = true;
        // Taking fewer bytes than offered makes libcurl abort with a write error; overCap_ lets
        // complete() name the real cause.
        return 0;
    }
    request.body_.insert(request.body_.end(), data, data + length);
    return length;
}

void WebRequest::poll() {
    constexpr int kWaitSliceMs = 20;
    while (!isDone() && transfer_) {
        int running = 0;
        CURLMcode state = curl_multi_perform(transfer_->multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == transfer_->easy) {
                // complete() destroys the handles, so neither message nor transfer_ may be touched
                // after it.
                complete(message->data.result);
                return;
            }
        // With finishInFirstPoll the loop waits in slices of up to 20 ms until the transfer ends;
        // without it, each call does one round and returns.
        if (state == CURLM_OK && limits_.finishInFirstPoll) state = curl_multi_poll(transfer_->multi, nullptr, 0, kWaitSliceMs, nullptr);
        if (state != CURLM_OK) {
            fail(curl_multi_strerror(state));
            return;
        }
        if (!limits_.finishInFirstPoll) return;
    }
}

void WebRequest::complete(int curlResult) {
    const auto result = static_cast<CURLcode>(curlResult);
    if (overCap_ || result == CURLE_FILESIZE_EXCEEDED) {
        fail("the answer is larger than " + std::to_string(limits_.maxBytes) + " bytes");
    } else if (result != CURLE_OK) {
        // The text is copied into fail()'s parameter before transfer_, which owns errorText, is
        // reset.
        fail(transfer_->errorText[0] ? transfer_->errorText : curl_easy_strerror(result));
    } else {
        transfer_.reset();
        finish();
    }
}

void WebRequest::fail(std::string error) {
    error_ = std::move(error);
    body_.clear();
    transfer_.reset();
    finish();
}

} // namespace eng
