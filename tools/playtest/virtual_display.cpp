#include "playtest/virtual_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace holdover {
namespace {

// Reads what the server writes once it listens: its display number and a newline. Empty if it ends first.
std::string read_line(int from) {
    std::string line;
    for (char letter = 0; read(from, &letter, 1) == 1 && letter != '\n';) line += letter;
    return line;
}

pid_t start_server(int width, int height, int tell_to) {
    const std::string screen = std::to_string(width) + 'x' + std::to_string(height) + "x24";
    const std::string fd = std::to_string(tell_to);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // It greets the terminal with warnings about fonts and extensions that a game does not use.
    for (const int output : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
    pid_t server = -1;
    const int failure = posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw std::runtime_error("cannot start Xvfb; tools/setup installs it");
    return server;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    // The server inherits only the end it writes to.
    fcntl(channel[1], F_SETFD, 0);
    try {
        server_ = start_server(width, height, channel[1]);
    } catch (...) {
        close(channel[0]);
        close(channel[1]);
        throw;
    }
    close(channel[1]);
    const std::string number = read_line(channel[0]);
    close(channel[0]);

    const std::string name = ':' + number;
    if (!number.empty()) connection_ = XOpenDisplay(name.c_str());
    if (!connection_) {
        stop_server();
        throw std::runtime_error("Xvfb did not start a display");
    }
    setenv("DISPLAY", name.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    XCloseDisplay(connection_);
    stop_server();
}

void VirtualDisplay::stop_server() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

void VirtualDisplay::hide_windows() {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(connection_, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        XUnmapWindow(connection_, children[i]);
        hidden_.push_back(children[i]);
    }
    if (children) XFree(children);
    XSync(connection_, False);
}

void VirtualDisplay::show_windows() {
    for (const unsigned long window : hidden_) XMapWindow(connection_, window);
    hidden_.clear();
    XSync(connection_, False);
}

double VirtualDisplay::server_seconds() const {
    // After the command's name, which is in brackets, come 11 fields and then user and system time.
    std::ifstream stat("/proc/" + std::to_string(server_) + "/stat");
    std::string field;
    std::getline(stat, field, ')');
    for (int i = 0; i < 11; ++i) stat >> field;
    long user = 0, system = 0;
    stat >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace holdover
