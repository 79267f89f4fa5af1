/*
 * Checks which addresses the device layer passes to the opener, and how a market address becomes a
 * web page once the store's site is set.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace holdover {
namespace {

TEST(Device, OpensOnlyWebAndStoreAddresses) {
    const std::vector<std::string> good = {"https://example.org/?a=1&b=$(x)", "HTTP://example.org",
                                           "market://details?id=a.b"};
    std::vector<std::string> opened;
    device::set_url_opener([&](const std::string& url) { opened.push_back(url); });
    // One of these has an allowed scheme but a line break inside, so a good scheme is not enough
    // by itself.
    for (const char* bad : {"", "file:///etc/passwd", "--help", "javascript:alert(1)", "http://a\nb", "/bin/sh"})
        device::open_url(bad);
    for (const std::string& url : good) device::open_url(url);
    // The good ones must arrive unchanged and in order, the one with its scheme in capitals
    // included.
    EXPECT_EQ(opened, good);
}

TEST(Device, AMarketAddressStandsForAPageOnTheStoresWebSite) {
    EXPECT_EQ(device::store_page(), "market://details?id=" + device::package_id());
    // A slash at the end of the site must not be doubled in the page.
    const std::pair<const char*, std::string> cases[] = {
        {"https://store.example", "https://store.example/store/apps/details?id=" + device::package_id()},
        {"https://store.example/", "https://store.example/store/apps/details?id=" + device::package_id()},
        {"", ""}};
    for (const auto& [site, page] : cases) {
        device::set_store_url(site);
        EXPECT_EQ(device::web_form_of(device::store_page()), page) << site;
    }
}

}  // namespace
}  // namespace holdover
