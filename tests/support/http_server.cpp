/*
 * Answers HTTP requests on one background thread, one connection after another, from a table of
 * prepared answers. The constructor binds and listens before the thread starts, so a URL can be
 * used as soon as the object exists. The caller's thread and the server's share the answers and
 * the connection records under one mutex. Each accepted socket stays open, recorded under its
 * path, until the destructor.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace holdover {
namespace {

// For "GET /a.json HTTP/1.1" this returns "/a.json", the text between the first two spaces. If the
// peer closes without sending a byte, npos + 1 wraps to 0 and the path is empty.
std::string read_path(int connection) {
    std::string head;
    for (char byte = 0; !head.ends_with("\r\n\r\n") && recv(connection, &byte, 1, 0) == 1;) head += byte;
    const std::size_t start = head.find(' ') + 1;
    return head.substr(start, head.find(' ', start) - start);
}

}  // namespace

HttpServer::HttpServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The machine may have a proxy set, and that knows nothing of this server.
    setenv("no_proxy", "127.0.0.1", 1);

    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, generic, &size) != 0)
        throw std::runtime_error("cannot listen on the loopback interface");
    // The port was left at 0, so the system picked a free one, which getsockname wrote into the
    // address.
    port_ = ntohs(address.sin_port);

    thread_ = std::thread([this] {
        for (int connection = 0; (connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            answer(connection);
    });
}

HttpServer::~HttpServer() {
    // This wakes the thread out of accept4 with an error, which ends its loop. Without it the join
    // would wait forever.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    for (const auto& [path, connection] : connections_) close(connection);
}

void HttpServer::serve(const std::string& path, Answer answer) {
    const std::scoped_lock lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string HttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int HttpServer::requests(const std::string& path) const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(connections_.count(path));
}

void HttpServer::answer(int connection) {
    const std::string path = read_path(connection);
    Answer answer{.body = "Not found", .status = 404};
    {
        const std::scoped_lock lock(mutex_);
        // Recorded before the reply goes out, so a client that has its answer is already counted.
        connections_.emplace(path, connection);
        if (answers_.contains(path)) answer = answers_.at(path);
    }
    if (answer.hangs) return;

    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\nConnection: close\r\n";
    if (!answer.location.empty()) reply += "Location: " + answer.location + "\r\n";
    reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
    send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    shutdown(connection, SHUT_WR);
}

}  // namespace holdover
