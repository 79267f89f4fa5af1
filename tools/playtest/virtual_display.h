#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

struct _XDisplay;

namespace holdover {

// An X server of our own that shows nothing, on the first free display number, for as long as this lives. It is the
// process's DISPLAY from then on. Nobody manages its windows, so it is for the game's window alone.
class VirtualDisplay {
public:
    // Throws std::runtime_error if the server does not start.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Unmaps the windows on screen, as a window manager does when one is minimised, and maps them again, giving the
    // focus to the last, as it does when one is restored. Both go to the server at once; the game hears of them when it
    // next looks at its events.
    void hide_windows();
    void show_windows();
    // Moves the pointer to that pixel of the window on screen, counted from its top left, and presses the left button
    // there; the button is held until it is released.
    void press(int x, int y);
    void release();
    void click(int x, int y);

    // Gives the window on screen that size, as a window manager does when the player drags its edge.
    void resize_window(int width, int height);
    // The size of the window on screen.
    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    Size window_size() const;
    // The colour that the window on screen shows at that pixel, from its top left, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const;

    // The first icon that the window on screen offers a task switcher, with its pixels as ARGB from the top; empty if
    // it offers none.
    struct Icon {
        int width = 0, height = 0;
        std::vector<std::uint32_t> argb;
    };
    Icon icon() const;

    // The processor time the server has used, in seconds.
    double server_seconds() const;

private:
    void stop_server();
    std::vector<unsigned long> windows_on_screen() const;
    void send_button(int type, int x, int y);

    pid_t server_ = -1;
    _XDisplay* connection_ = nullptr;
    std::vector<unsigned long> hidden_;
};

}  // namespace holdover
