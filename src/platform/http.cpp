/*
 * Runs HTTP GETs on libcurl, with a worker thread and a multi handle for each request that is
 * started. The Request constructor either refuses at once or starts the worker, which drives the
 * transfer, fills in status, error and body, and then sets `done`. The accessors look at `done`
 * before they touch those fields, so a caller who polls sees neutral values until the result is
 * complete. Copies of a Request share one Transfer, whose destructor stops the worker and waits
 * for it.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <atomic>
#include <thread>

#include "platform/device.h"

namespace holdover::http {
namespace {

constexpr const char* kSchemes = "http,https";
constexpr long kMostRedirects = 5;
constexpr int kPollMilliseconds = 250;

std::atomic<int> in_flight = 0;
// The accessors return references, so these stand in where there is no Transfer, or no finished
// one, to refer to.
const std::string kNothing;
const std::string kNeverSent = "no request was made";

}  // namespace

// The worker alone touches the result until `done` is set; after that, nobody changes it.
struct Request::Transfer {
    Limits limits;
    std::atomic<bool> done = false;
    int status = 0;
    std::string error;
    std::string body;

    CURLM* multi = nullptr;
    std::jthread worker;

    ~Transfer() {
        // A refused request has no worker, and its `multi` is still null.
        if (!worker.joinable()) return;
        // The stop must be requested before the wake-up, or the loop in `run` could go back to
        // polling. `multi` is freed only after the join, because the worker uses it to the end.
        worker.request_stop();
        curl_multi_wakeup(multi);
        worker.join();
        curl_multi_cleanup(multi);
    }

    void refuse(std::string why) {
        error = std::move(why);
        done = true;
    }

    void start(const std::string& url) {
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (initialised == CURLE_OK) multi = curl_multi_init();
        if (!multi) return refuse("the network library did not start");
        // Counted before the thread exists, so that the worker's decrement cannot come first.
        ++in_flight;
        // The bare `this` stays valid because the destructor joins the worker; `url` is copied
        // because the caller's string may be gone sooner.
        worker = std::jthread([this, url](std::stop_token stop) {
            fetch(url, stop);
            // Set after `fetch` has written the plain fields: whoever reads true here also sees
            // them complete.
            done = true;
            --in_flight;
        });
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        // Returning less than `count` makes libcurl end the transfer with CURLE_WRITE_ERROR, which
        // `fetch` words as a broken limit. With a limit of 65536 and 60000 bytes held, 5536 more
        // still fit and 5537 do not.
        if (self.body.size() + count > self.limits.bytes) return 0;
        self.body.append(bytes, count);
        return count;
    }

    void configure(CURL* easy, const std::string& url) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kSchemes);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.seconds * 1000));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // Without this libcurl may use signals for its timeouts, which do not go with transfers on
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Abandoning a request must not make the main thread wait for a slow name server.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    }

    // A transfer that was stopped early leaves no message in the queue; the abort code then stands
    // for its outcome.
    CURLcode run(const std::stop_token& stop) {
        int running = 0;
        while (curl_multi_perform(multi, &running) == CURLM_OK && running > 0 && !stop.stop_requested())
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        int queued = 0;
        const CURLMsg* outcome = curl_multi_info_read(multi, &queued);
        return outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    }

    void fetch(const std::string& url, const std::stop_token& stop) {
        CURL* easy = curl_easy_init();
        configure(easy, url);
        curl_multi_add_handle(multi, easy);
        const CURLcode result = run(stop);
        long code = 0;
        // Must be read before the handle is cleaned up; it stays 0 if no answer came.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);

        status = static_cast<int>(code);
        if (result == CURLE_WRITE_ERROR)
            error = "the answer is longer than " + std::to_string(limits.bytes) + " bytes";
        else if (result != CURLE_OK)
            error = curl_easy_strerror(result);
        else if (status / 100 != 2)
            error = "HTTP status " + std::to_string(status);
        // A body that was cut short is dropped, while that of a complete 404 answer stays
        // readable.
        if (result != CURLE_OK) body.clear();
    }
};

Request::Request(const std::string& url, Limits limits) : transfer_(std::make_shared<Transfer>()) {
    transfer_->limits = limits;
    if (url.empty())
        transfer_->refuse("no address is set");
    else if (device::network_mode() == device::NetworkMode::Off)
        transfer_->refuse("there is no network");
    else
        transfer_->start(url);
}

bool Request::done() const {
    return !transfer_ || transfer_->done;
}

// While the transfer runs the error reads as empty, so this is false until `done`.
bool Request::failed() const {
    return !error().empty();
}

int Request::status() const {
    return transfer_ && done() ? transfer_->status : 0;
}

const std::string& Request::error() const {
    if (!transfer_) return kNeverSent;
    return done() ? transfer_->error : kNothing;
}

const std::string& Request::body() const {
    return transfer_ && done() ? transfer_->body : kNothing;
}

std::string join(const std::string& folder, const std::string& file) {
    // Without this an unset folder would give "/file", which no longer counts as an empty address.
    if (folder.empty()) return {};
    return folder.ends_with('/') ? folder + file : folder + '/' + file;
}

int requests_in_flight() {
    return in_flight;
}

}  // namespace holdover::http
