/*
 * Answers questions about the device and passes on what the game wants from its window. Requests
 * and the wish to quit are only noted here, for the window's side to collect. Addresses go through
 * may_open before the current opener gets them; the default one hands them to the desktop, with
 * market addresses turned into web ones first.
 */
#include "platform/device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/http.h"
#include "platform/log.h"

namespace holdover::device {
namespace {

// The game may ask in every frame; the interfaces are listed no more often than this.
constexpr auto kReachabilityLifetime = std::chrono::seconds(2);

bool has_network_interface() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* each = interfaces; each && !found; each = each->ifa_next) {
        // An interface may have no address, and then the pointer is null.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        // Loopback runs even on a machine with no network, so it does not count.
        found = (family == AF_INET || family == AF_INET6) && (each->ifa_flags & IFF_RUNNING) &&
                !(each->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

bool is_connected() {
    static std::chrono::steady_clock::time_point expiry;
    static bool connected = false;
    // The expiry starts at the clock's epoch, so the first call looks at once. A change in the
    // network can go unnoticed for up to two seconds.
    if (const auto now = std::chrono::steady_clock::now(); now >= expiry) {
        connected = has_network_interface();
        expiry = now + kReachabilityLifetime;
    }
    return connected;
}

constexpr std::string_view kMarket = "market://";

bool has_scheme(const std::string& url, std::string_view scheme) {
    return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

bool may_open(const std::string& url) {
    // Control characters are refused. The unsigned type keeps the bytes of UTF-8 letters from
    // counting as negative and being refused with them.
    if (std::ranges::any_of(url, [](unsigned char c) { return c < ' '; })) return false;
    return has_scheme(url, "http://") || has_scheme(url, "https://") || has_scheme(url, kMarket);
}

void open_with_desktop(const std::string& url) {
    std::string address = has_scheme(url, kMarket) ? web_form_of(url) : url;
    if (address.empty()) return;

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The child would otherwise share the game's terminal.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&quiet, stream, "/dev/null", O_RDWR, 0);

    std::string program = "xdg-open";
    // The program is run directly, with no shell to interpret the address. The list must end in
    // null.
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);

    // posix_spawnp returns its error instead of setting errno. After a success a detached thread
    // waits for the child, so it does not remain a zombie and the game is not held up.
    if (error != 0)
        log::warning("cannot run {} for {}: {}", program, url, std::strerror(error));
    else
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

NetworkMode mode = NetworkMode::Auto;
std::string folder;
std::string store_url;
WindowRequests requests;
bool quitting = false;
std::function<void(const std::string&)> url_opener = open_with_desktop;

}  // namespace

Reachability reachability() {
    const bool connected = mode == NetworkMode::Auto ? is_connected() : mode == NetworkMode::On;
    return connected ? Reachability::LocalNetwork : Reachability::None;
}

NetworkMode network_mode() {
    return mode;
}

void set_network_mode(NetworkMode new_mode) {
    mode = new_mode;
}

const std::string& data_folder() {
    return folder;
}

void set_data_folder(std::string new_folder) {
    folder = std::move(new_folder);
}

std::string package_id() {
    return "org.holdover.game";
}

std::string product_name() {
    return "Holdover";
}

std::string version() {
    return "1.0";
}

void request_full_screen() {
    requests.full_screen = true;
}

void keep_screen_awake() {
    requests.stay_awake = true;
}

void move_to_background() {
    requests.background = true;
}

void quit() {
    quitting = true;
}

bool quit_requested() {
    return quitting;
}

void cancel_quit() {
    quitting = false;
}

WindowRequests take_window_requests() {
    // Clears them in the same move, so that each request is handed out once.
    return std::exchange(requests, {});
}

void set_store_url(std::string url) {
    store_url = std::move(url);
}

std::string web_form_of(const std::string& market_url) {
    return http::join(store_url, "store/apps/" + market_url.substr(kMarket.size()));
}

std::string store_page() {
    return "market://details?id=" + package_id();
}

void open_url(const std::string& url) {
    if (may_open(url))
        url_opener(url);
    else
        log::warning("refused to open \"{}\"", url);
}

void set_url_opener(std::function<void(const std::string&)> opener) {
    url_opener = std::move(opener);
}

}  // namespace holdover::device
