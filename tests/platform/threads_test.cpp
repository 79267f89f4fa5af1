// Everything that may be called from another thread, all at once; the thread sanitizer is the real judge.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "support/effort.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

TEST(Threads, WorkAndLogLinesFromManyThreadsAllArriveInOrder) {
    constexpr int kThreads = 4, kPosts = 300;
    const TempFolder folder;
    log::open(folder.path());

    // The number due next from each poster. The posted work alone changes these, and it runs on
    // this thread, so they need no lock.
    std::vector<int> next(kThreads);
    std::vector<std::jthread> posters;
    for (int poster = 0; poster < kThreads; ++poster)
        posters.emplace_back([&next, poster] {
            for (int number = 0; number < kPosts; ++number) {
                log::info("{} posts {}", poster, number);
                // Posters may mix with one another, but the work of one poster must arrive in the
                // order it was posted.
                main_thread::post([&next, poster, number] { EXPECT_EQ(next[poster]++, number); });
            }
        });
    while (std::ranges::count(next, kPosts) < kThreads)
        for (const auto& work : main_thread::take_posted()) work();

    // Each line is logged before its work is posted, so once all the work has run, 4 * 300 = 1200
    // lines must be there.
    EXPECT_EQ(std::ranges::count(folder.read("holdover.log"), '\n'), kThreads * kPosts);
}

TEST(Threads, RequestsMayBePolledAndDroppedAtAnyMoment) {
    device::set_network_mode(device::NetworkMode::On);
    HttpServer server;
    const std::string document(100'000, 'x');
    server.serve("/document", {.body = document});

    for (int round = 0; round < short_or_long(10, 300); ++round) {
        std::vector<http::Request> requests;
        for (int i = 0; i < 6; ++i) requests.emplace_back(server.url("/document"));
        // The request waited for changes with the round, and the other five are dropped in
        // whatever state they have reached.
        while (!requests[round % requests.size()].done())
            for (const http::Request& request : requests) {
                const std::string& body = request.body();
                // A body is seen empty or whole, never half filled.
                ASSERT_TRUE(body.empty() || body.size() == document.size());
                ASSERT_FALSE(request.failed()) << request.error();
            }
    }
    EXPECT_EQ(http::requests_in_flight(), 0);
}

}  // namespace
}  // namespace holdover
