#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace holdover::http {

struct Limits {
    float seconds = 30;
    std::size_t bytes = 4 << 20;
};

// One GET, running off the main thread: http and https only, certificates checked. Dropping the last copy abandons it.
// An empty address, or a device without network, fails at once.
class Request {
public:
    // Reads as done and failed.
    Request() = default;
    explicit Request(const std::string& url, Limits limits = {});

    bool done() const;
    // Once done: the transfer failed, broke a limit or was answered with a status other than 2xx.
    bool failed() const;
    // 0 if no answer came.
    int status() const;
    const std::string& error() const;
    const std::string& body() const;

    struct Transfer;

private:
    std::shared_ptr<Transfer> transfer_;
};

// The address of `file` inside `folder`; empty if the folder is.
std::string join(const std::string& folder, const std::string& file);

int requests_in_flight();

}  // namespace holdover::http
