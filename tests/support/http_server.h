#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace holdover {

// A real HTTP server on the loopback interface. Paths start with a slash; one that is not served gets a 404.
class HttpServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        // For redirects.
        std::string location;
        // Takes the request and never answers.
        bool hangs = false;
    };

    HttpServer();
    ~HttpServer();

    void serve(const std::string& path, Answer answer);
    std::string url(const std::string& path = "") const;
    // How often the path has been asked for.
    int requests(const std::string& path) const;

private:
    void answer(int connection);

    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::multimap<std::string, int> connections_;
    std::thread thread_;
};

}  // namespace holdover
