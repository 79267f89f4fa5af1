/*
 * Tests downloads against a local server that can redirect, hang or send too much. A request works
 * in the background and is polled until it is done, after which its status, body and failure are
 * read. Copies of a request share one transfer, which lasts as long as any of them.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/device.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

using namespace std::chrono_literals;

// This waits without a limit of its own and relies on the request's time limit to end a transfer
// that hangs.
http::Request fetch(const std::string& url, http::Limits limits = {}) {
    const http::Request request(url, limits);
    while (!request.done()) std::this_thread::sleep_for(1ms);
    return request;
}

TEST(Http, FetchesADocumentThroughARedirect) {
    HttpServer server;
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 3 + 1 + 4 bytes.
    const std::string document("<a>\0</a>", 8);
    server.serve("/old/a.xml", {.status = 302, .location = "/new/a.xml"});
    server.serve("/new/a.xml", {document});

    for (const char* folder : {"/old", "/old/"}) {
        // The limit equals the document's size, so a body that just fits must pass.
        const auto request = fetch(http::join(server.url(folder), "a.xml"), {.bytes = document.size()});
        EXPECT_FALSE(request.failed()) << request.error();
        EXPECT_EQ(request.status(), 200);
        EXPECT_EQ(request.body(), document);
    }
}

TEST(Http, FailuresAreReportedAndLeakNothing) {
    const TempFolder folder;
    folder.write("secret", "secret");
    const std::string file_url = "file://" + folder / "secret";
    HttpServer server;
    // This makes 1006 bytes, just over the 1000 allowed below.
    server.serve("/big", {"secret" + std::string(1000, 'x')});
    server.serve("/hang", {.hangs = true});
    server.serve("/to-file", {.status = 302, .location = file_url});
    server.serve("/circle", {.status = 302, .location = "/circle"});

    // The status is that of the last answer received: 302 where a redirect is not followed to an
    // end, and 0 where no answer came.
    const std::pair<std::string, int> cases[] = {{server.url("/missing"), 404}, {server.url("/big"), 200},
                                                 {server.url("/hang"), 0},      {server.url("/to-file"), 302},
                                                 {server.url("/circle"), 302},  {file_url, 0}};
    for (const auto& [url, status] : cases) {
        SCOPED_TRACE(url);
        const auto request = fetch(url, {.seconds = 1, .bytes = 1000});
        EXPECT_TRUE(request.failed());
        EXPECT_EQ(request.status(), status);
        EXPECT_EQ(request.body().find("secret"), std::string::npos);
    }
}

TEST(Http, WithoutAnAddressOrANetworkItFailsAtOnce) {
    HttpServer server;
    EXPECT_TRUE(http::Request(http::join("", "a.xml")).failed());
    device::set_network_mode(device::NetworkMode::Off);
    EXPECT_TRUE(http::Request(server.url("/a.xml")).failed());
    // The mode outlives the test, so it is put back for those that follow.
    device::set_network_mode(device::NetworkMode::Auto);
    EXPECT_EQ(server.requests("/a.xml"), 0);
}

TEST(Http, DroppingTheLastCopyAbandonsTheTransfer) {
    HttpServer server;
    server.serve("/hang", {.hangs = true});
    // The limit of an hour keeps a timeout from ending the transfer before the copies are dropped.
    http::Request request(server.url("/hang"), {.seconds = 3600});
    http::Request copy = request;
    while (server.requests("/hang") == 0) std::this_thread::sleep_for(1ms);

    // One copy remains, so the transfer must still be in flight.
    request = {};
    EXPECT_FALSE(copy.done());
    EXPECT_EQ(http::requests_in_flight(), 1);
    copy = {};
    EXPECT_EQ(http::requests_in_flight(), 0);
}

}  // namespace
}  // namespace holdover
