#pragma once

#include <string>

#include "support/http_server.h"

namespace holdover {

struct Options;

// Serves samples/server/, with the addresses in its documents turned to this server. Requests for any other host fail
// without leaving the machine.
class SampleServer {
public:
    SampleServer();

    // The file of that path, as it is on disk.
    static std::string sample(const std::string& path);

    void replace(const std::string& path, std::string body);
    // Has the game fetch all its documents here.
    void serve_to(Options& game) const;

private:
    HttpServer server_;
};

}  // namespace holdover
