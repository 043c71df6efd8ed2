/*
 * Posts a JSON body with libcurl and reports whether it was delivered, was stopped, or failed with
 * a problem text. The multi handle lives as long as the HttpPoster, which lets connections be
 * reused, while each post() makes its own easy handle. post() drives the transfer on the calling
 * thread, and a stop request from another thread interrupts it.
 */
#include "engine/analytics/delivery.hpp"

#include <algorithm>
#include <cmath>

#include <curl/curl.h>

#include "platform/curl_setup.hpp"

namespace eng {

namespace {

// Claims every byte as handled; a smaller count would make libcurl fail the transfer.
std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Frees the header list after the easy handle, because the handle refers to the list until it is
// cleaned up.
struct EasyHandle {
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        if (handle) curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }
};

} // namespace

struct HttpPoster::Impl {
    CURLM* multi = nullptr;
};

HttpPoster::HttpPoster() : impl_(std::make_unique<Impl>()) {
    setUpCurl(); // made on the main thread before any worker starts
    impl_->multi = curl_multi_init();
}

HttpPoster::~HttpPoster() {
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpPoster::Result HttpPoster::post(const std::string& url, const std::string& jsonBody, double timeoutSeconds,
                                    std::stop_token stop) {
    Result result;
    CURLM* multi = impl_->multi;
    EasyHandle easy;
    if (!multi || !easy.handle) {
        result.problem = "libcurl could not be set up";
        return result;
    }
    char error[CURL_ERROR_SIZE] = {};
    // At least 1, because libcurl reads 0 as no limit of ours: 1.5 seconds gives 1500, and 0.0002
    // gives 1 instead of 0.
    const long limit = std::max(1L, std::lround(timeoutSeconds * 1000.0)); // milliseconds
    easy.headers = curl_slist_append(easy.headers, "Content-Type: application/json");
    easy.headers = curl_slist_append(easy.headers, "Expect:"); // no 100-continue round trip
    CURL* h = easy.handle;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which does not suit a worker thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limit);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limit);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so jsonBody must stay unchanged until the transfer ends.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, jsonBody.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy.headers);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "skyshift-analytics");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);

    if (curl_multi_add_handle(multi, h) != CURLM_OK) {
        result.problem = "libcurl refused the request";
        return result;
    }
    // The stop request wakes the poll below from the stopping thread.
    std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
    bool finished = false;
    for (;;) {
        if (stop.stop_requested()) {
            result.stopped = true;
            break;
        }
        int running = 0;
        CURLMcode state = curl_multi_perform(multi, &running);
        if (state == CURLM_OK && running == 0) {
            finished = true;
            break;
        }
        // Sleeps until there is network activity, a wakeup or one second has passed, then goes
        // round to check the stop request again.
        if (state == CURLM_OK) state = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (state != CURLM_OK) {
            result.problem = curl_multi_strerror(state);
            break;
        }
    }
    if (finished) {
        CURLcode outcome = CURLE_OK;
        int left = 0;
        // No running transfers only means this one ended; whether it succeeded is in its message.
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == h) outcome = message->data.result;
        if (outcome == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
            // A 204 counts as delivered, while a 302 or 500 gives the problem "HTTP 302" or "HTTP
            // 500".
            result.delivered = status >= 200 && status < 300;
            if (!result.delivered) result.problem = "HTTP " + std::to_string(status);
        } else {
            result.problem = error[0] ? error : curl_easy_strerror(outcome);
        }
    }
    // Must happen before easy is destroyed on return. After a stop it also abandons the unfinished
    // transfer.
    curl_multi_remove_handle(multi, h);
    return result;
}

} // namespace eng
