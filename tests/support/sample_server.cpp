/*
 * Loads the sample documents into the loopback server and replaces the host they mention, so that
 * links inside them lead back to it.
 */
#include "support/sample_server.h"

#include <cstdlib>
#include <filesystem>

#include "game/state/options.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {
const std::string kFolder = HOLDOVER_ROOT "/samples/server";
constexpr std::string_view kSampleHost = "http://localhost:8000";
}  // namespace

SampleServer::SampleServer() {
    for (const char* proxy : {"http_proxy", "https_proxy"}) setenv(proxy, "http://127.0.0.1:1", 1);
    for (const auto& file : std::filesystem::recursive_directory_iterator(kFolder))
        if (file.is_regular_file()) replace(file.path().string().substr(kFolder.size()), read_file(file.path()));
}

std::string SampleServer::sample(const std::string& path) {
    return read_file(kFolder + path);
}

void SampleServer::replace(const std::string& path, std::string body) {
    // The search resumes at the text just put in. That ends because the new address does not
    // contain the sample host.
    for (std::size_t at = 0; (at = body.find(kSampleHost, at)) != body.npos;)
        body.replace(at, kSampleHost.size(), server_.url());
    server_.serve(path, {.body = std::move(body)});
}

void SampleServer::serve_to(Options& game) const {
    game.level_data_url = game.ad_config_url = game.promo_url = server_.url();
    game.remote_flags_url = server_.url("/flags.json");
}

}  // namespace holdover
