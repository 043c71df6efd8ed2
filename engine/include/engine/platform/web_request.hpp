#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/async_operation.hpp"

namespace eng {

// Bounds on one download, so that a slow, stalled or oversized answer cannot hold a
// routine forever or fill memory.
struct WebLimits {
    double connectSeconds = 10.0; // real seconds to open the connection
    double totalSeconds = 30.0;   // real seconds for the whole transfer
    std::size_t maxBytes = 4u << 20;
    // Headless runs: the first poll waits for the whole transfer (still bounded by the
    // time-outs), so a download ends in the same frame of every run and runs repeat.
    bool finishInFirstPoll = false;
};

// A GET of an http or https address (certificates checked, at most a few redirects, to
// http or https only). The transfer advances when polled: a routine waits for it with
// `co_await request`, which polls it once per frame on the main thread; no thread is used.
class WebRequest : public AsyncOperation {
public:
    static std::shared_ptr<WebRequest> get(std::string url, const WebLimits& limits = {});
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    // Empty on success; otherwise why the download failed (connection, time-out, HTTP
    // status, size cap). Valid once done.
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    void poll() override;

private:
    struct Transfer;
    WebRequest(std::string url, const WebLimits& limits);
    void fail(std::string error);
    void complete(int curlResult);
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    WebLimits limits_;
    std::unique_ptr<Transfer> transfer_;
    std::vector<std::uint8_t> body_;
    std::string error_;
    bool overCap_ = false;
};

} // namespace eng
