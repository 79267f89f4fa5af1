/*
 * Runs an Xvfb child process and plays window manager and mouse on it over one Xlib connection.
 * The constructor learns the display number through a pipe, connects, and only then sets DISPLAY,
 * so it has to finish before the game opens its window. The methods that act on a window look up
 * the visible ones afresh and take the last, which is the topmost. Those that change something end
 * with XSync, so the server has dealt with the request when they return, though the game may not
 * have. The windows that hide_windows unmaps are kept in hidden_ for show_windows.
 */
#include "playtest/virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <span>
#include <stdexcept>

extern char** environ;

namespace holdover {
namespace {

// Reads what the server writes once it listens: its display number and a newline. Empty if it ends first.
std::string read_line(int from) {
    std::string line;
    // A read of 0 bytes means that no process holds the writing end any more, which ends the loop
    // as the newline does.
    for (char letter = 0; read(from, &letter, 1) == 1 && letter != '\n';) line += letter;
    return line;
}

// Returns as soon as the process is spawned, before the server listens; the caller waits for the
// number on `tell_to`.
pid_t start_server(int width, int height, int tell_to) {
    // 1280 by 720 gives "1280x720x24", the last number being the colour depth.
    const std::string screen = std::to_string(width) + 'x' + std::to_string(height) + "x24";
    const std::string fd = std::to_string(tell_to);
    // With -displayfd the server picks a free display number itself and writes it to that
    // descriptor. With -noreset it does not start afresh when its last client leaves. The strings
    // behind the c_str pointers have to outlive the spawn.
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // It greets the terminal with warnings about fonts and extensions that a game does not use.
    for (const int output : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
    pid_t server = -1;
    // The call returns its error number instead of setting errno. The result is kept so that the
    // file actions are destroyed before the throw.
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
    // A constructor that throws gets no destructor call, so both ends are closed by hand.
    try {
        server_ = start_server(width, height, channel[1]);
    } catch (...) {
        close(channel[0]);
        close(channel[1]);
        throw;
    }
    // Our copy of the writing end has to go before the read. While it is open, a server that dies
    // without writing would leave read_line waiting for ever.
    close(channel[1]);
    const std::string number = read_line(channel[0]);
    close(channel[0]);

    const std::string name = ':' + number;
    if (!number.empty()) connection_ = XOpenDisplay(name.c_str());
    // Covers both a server that ended without giving a number and a connection that failed. The
    // destructor will not run after this throw, so the child is stopped here.
    if (!connection_) {
        stop_server();
        throw std::runtime_error("Xvfb did not start a display");
    }
    setenv("DISPLAY", name.c_str(), 1);
}

// The connection goes first, because Xlib by default ends the whole process when it finds that its
// server has gone.
VirtualDisplay::~VirtualDisplay() {
    XCloseDisplay(connection_);
    stop_server();
}

void VirtualDisplay::stop_server() {
    kill(server_, SIGTERM);
    // Waits until the server has ended and collects it, so that no zombie process is left.
    waitpid(server_, nullptr, 0);
}

// XQueryTree lists the root's children from the bottom of the stack to the top, and the result
// keeps that order, so back() is the topmost window. With no window manager to wrap them in
// frames, these children are the programs' own top-level windows.
std::vector<unsigned long> VirtualDisplay::windows_on_screen() const {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count);
    std::vector<unsigned long> shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(connection_, children[i], &attributes) && attributes.map_state == IsViewable)
            shown.push_back(children[i]);
    }
    if (children) XFree(children);
    return shown;
}

// Only windows that were visible are remembered, so show_windows does not map one that the game
// itself had unmapped.
void VirtualDisplay::hide_windows() {
    for (const unsigned long window : windows_on_screen()) {
        XUnmapWindow(connection_, window);
        hidden_.push_back(window);
    }
    XSync(connection_, False);
}

void VirtualDisplay::show_windows() {
    for (const unsigned long window : hidden_) XMapWindow(connection_, window);
    // The server takes requests in order, so the window is mapped by the time it is given the
    // focus; a window that is not viewable cannot take it.
    if (!hidden_.empty()) XSetInputFocus(connection_, hidden_.back(), RevertToParent, CurrentTime);
    hidden_.clear();
    XSync(connection_, False);
}

void VirtualDisplay::press(int x, int y) {
    send_button(ButtonPress, x, y);
}

void VirtualDisplay::release() {
    // A release does not move the pointer, and its event carries 0, 0 as its place.
    send_button(ButtonRelease, 0, 0);
}

void VirtualDisplay::click(int x, int y) {
    press(x, y);
    release();
}

void VirtualDisplay::resize_window(int width, int height) {
    const std::vector<unsigned long> shown = windows_on_screen();
    if (shown.empty()) throw std::runtime_error("there is no window on screen to resize");
    XResizeWindow(connection_, shown.back(), unsigned(width), unsigned(height));
    XSync(connection_, False);
}

VirtualDisplay::Size VirtualDisplay::window_size() const {
    const std::vector<unsigned long> shown = windows_on_screen();
    if (shown.empty()) throw std::runtime_error("there is no window on screen to measure");
    XWindowAttributes attributes{};
    XGetWindowAttributes(connection_, shown.back(), &attributes);
    return {attributes.width, attributes.height};
}

std::uint32_t VirtualDisplay::pixel(int x, int y) const {
    const std::vector<unsigned long> shown = windows_on_screen();
    if (shown.empty()) throw std::runtime_error("there is no window on screen to look at");
    // Asks for a rectangle of one pixel. It has to lie inside the window, since the server answers
    // any other with an error.
    XImage* image = XGetImage(connection_, shown.back(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the window's pixels");
    // Drops whatever stands above the 24 colour bits: 0xff336699 becomes 0x336699.
    const auto colour = std::uint32_t(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return colour;
}

void VirtualDisplay::send_button(int type, int x, int y) {
    const std::vector<unsigned long> shown = windows_on_screen();
    if (shown.empty()) throw std::runtime_error("there is no window on screen to click");
    const ::Window window = shown.back();
    if (type == ButtonPress) XWarpPointer(connection_, None, window, 0, 0, 0, 0, x, y);
    // Without the testing extension the button is pressed by an event sent to the window, which the server stamps as
    // sent; the game takes it as it would a real one.
    XEvent event{};
    // X reports the buttons as they were just before the event, so the state is empty for a press
    // and holds the first button for a release.
    event.xbutton = {.type = type,
                     .display = connection_,
                     .window = window,
                     .root = DefaultRootWindow(connection_),
                     .time = CurrentTime,
                     .x = x,
                     .y = y,
                     .state = type == ButtonRelease ? Button1Mask : 0u,
                     .button = Button1,
                     .same_screen = True};
    XSendEvent(connection_, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    XSync(connection_, False);
}

VirtualDisplay::Icon VirtualDisplay::icon() const {
    const Atom name = XInternAtom(connection_, "_NET_WM_ICON", False);
    for (const unsigned long window : windows_on_screen()) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        // The length counts units of four bytes, and this one is large enough to ask for the whole
        // property in one call.
        if (XGetWindowProperty(connection_, window, name, 0, std::numeric_limits<long>::max() / 4, False, XA_CARDINAL,
                               &type, &format, &count, &left, &data) != Success)
            continue;
        // Each value of a 32-bit property arrives in a long: the width, the height, then the pixels.
        const std::span values(reinterpret_cast<const unsigned long*>(data), data && format == 32 ? count : 0);
        Icon icon;
        // An icon of 16 by 16 takes 2 + 256 = 258 values. Further icons may follow in the same
        // property and are not read.
        if (values.size() >= 2 && values.size() - 2 >= values[0] * values[1]) {
            icon.width = int(values[0]);
            icon.height = int(values[1]);
            for (const unsigned long pixel : values.subspan(2, values[0] * values[1]))
                icon.argb.push_back(std::uint32_t(pixel));
        }
        if (data) XFree(data);
        if (!icon.argb.empty()) return icon;
    }
    return {};
}

double VirtualDisplay::server_seconds() const {
    // After the command's name, which is in brackets, come 11 fields and then user and system time.
    std::ifstream stat("/proc/" + std::to_string(server_) + "/stat");
    std::string field;
    std::getline(stat, field, ')');
    for (int i = 0; i < 11; ++i) stat >> field;
    long user = 0, system = 0;
    stat >> user >> system;
    // Both times are in clock ticks: at 100 ticks a second, 120 of user and 30 of system time make
    // 1.5 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace holdover
