#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace holdover {

struct WindowEvent {
    // FingerCancel: the finger is gone but was not lifted here, as when the window hides under it.
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        Wheel,
        KeyDown,
        KeyUp,
        Minimised,
        Restored,
        Closed
    };

    Kind kind = Kind::Closed;
    // The lowest number that was free when the finger came down. The mouse is a finger while its left button is held.
    int finger = 0;
    // Pixels from the bottom left.
    float x = 0, y = 0;
    float notches = 0;
    // Lower case, without blanks: "a", "space", "leftcontrol". Escape is "back".
    std::string key;
};

// A window with a current OpenGL ES 3.0 context. One at a time, main thread only. Whatever is held in a ContextLocal
// is let go of before the context ends.
class Window {
public:
    enum class Kind { OnScreen, Offscreen };
    // How a window on screen first shows: at the size asked for; in the display's shape, as tall as asked or as the
    // display, whichever is less; or full screen, with such a window to go back to.
    enum class Opening { AsAsked, DisplayShape, FullScreen };

    // Throws std::runtime_error, with one line for the user, if there is no display or no such context.
    Window(Kind kind, int width, int height, Opening opening = Opening::AsAsked);
    ~Window();

    // What has happened since the last call; waits up to `patience` seconds if nothing has. SIGTERM and SIGINT close
    // a window that is on screen.
    std::vector<WindowEvent> poll(float patience = 0);
    void present();

    // In pixels; they follow resizing.
    int width() const;
    int height() const;

    // Shown on the title bar and in the task switcher: rows of RGBA from the top, not premultiplied.
    void set_icon(int width, int height, const std::uint8_t* rgba);
    void set_full_screen();
    void minimise();
    void keep_screen_awake();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace holdover
