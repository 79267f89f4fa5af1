#pragma once

#include <functional>
#include <string>

// What the game may ask of the phone, or here of the desktop. Main thread only.
namespace holdover::device {

enum class Reachability { None, Carrier, LocalNetwork };
enum class NetworkMode { Auto, On, Off };

Reachability reachability();
NetworkMode network_mode();
void set_network_mode(NetworkMode mode);

// Where saves, settings and the log live.
const std::string& data_folder();
void set_data_folder(std::string folder);

std::string package_id();
std::string product_name();
std::string version();

void request_full_screen();
void keep_screen_awake();
void move_to_background();
void quit();
bool quit_requested();
// Withdraws the request; for a program that plays one launch after another in a single process.
void cancel_quit();

// For the program: what the game has asked of its window since the last call.
struct WindowRequests {
    bool full_screen = false;
    bool stay_awake = false;
    bool background = false;
};
WindowRequests take_window_requests();

// The store's web site, and the page there that a market address stands for: empty if no site is set.
void set_store_url(std::string url);
std::string web_form_of(const std::string& market_url);
// The market address of this game.
std::string store_page();

// Opens an http, https or market address with the system's opener, never through a shell. Others open nothing.
void open_url(const std::string& url);
// Replaces the system's opener; the function is given each accepted address as the game asked for it.
void set_url_opener(std::function<void(const std::string&)> opener);

}  // namespace holdover::device
