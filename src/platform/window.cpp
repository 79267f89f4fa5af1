#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/context_local.h"
#include "platform/device.h"
#include "platform/x11.h"

namespace holdover {
namespace {

using Event = WindowEvent::Kind;

constexpr int kMostFingers = 10;
constexpr int kLeastWidth = 320;
constexpr int kLeastHeight = 180;
constexpr const char* kNoDisplay = "cannot open a window: there is no display (check DISPLAY or WAYLAND_DISPLAY)";

// A touch device and one of its fingers.
using Contact = std::pair<SDL_TouchID, SDL_FingerID>;
constexpr Contact kMouse{SDL_MOUSE_TOUCHID, 0};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

bool is_set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Left to itself SDL falls back to a driver that shows nothing, and the game would run unseen.
void choose_video_driver(Window::Kind kind) {
    if (kind == Window::Kind::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!is_set("SDL_VIDEODRIVER")) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, is_set("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                                SDL_HINT_OVERRIDE);
    }
}

std::string name_of(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "back";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "enter";
        case SDLK_LCTRL: return "leftcontrol";
        case SDLK_RCTRL: return "rightcontrol";
        default: break;
    }
    std::string name = SDL_GetKeyName(key);
    std::erase(name, ' ');
    for (char& letter : name) letter = static_cast<char>(SDL_tolower(letter));
    return name;
}

// As tall as asked, or as the display if that is less, and of the display's shape; as asked if the display is unknown.
SDL_Point in_display_shape(int width, int height) {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(0, &display) != 0 || display.w <= 0 || display.h <= 0) return {width, height};
    const int tall = std::min(height, display.h);
    return {static_cast<int>(std::lround(static_cast<double>(tall) * display.w / display.h)), tall};
}

}  // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::array<std::optional<Contact>, kMostFingers> fingers;

    ~Native() {
        if (context) {
            ContextHolder::empty_all();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Point pixels() const {
        SDL_Point size{};
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        return size;
    }

    // `x` and `y` run from 0 to 1, from the top left.
    std::optional<WindowEvent> touch(Event kind, Contact contact, float x, float y) {
        auto slot = std::ranges::find(fingers, std::optional(contact));
        if (kind == Event::FingerDown && slot == fingers.end())
            slot = std::ranges::find(fingers, std::optional<Contact>());
        if (slot == fingers.end()) return std::nullopt;
        *slot = kind == Event::FingerUp ? std::nullopt : std::optional(contact);

        const SDL_Point size = pixels();
        return WindowEvent{
            .kind = kind, .finger = static_cast<int>(slot - fingers.begin()), .x = x * size.x, .y = (1 - y) * size.y};
    }

    std::optional<WindowEvent> touch(Event kind, const SDL_TouchFingerEvent& finger) {
        if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
        return touch(kind, {finger.touchId, finger.fingerId}, finger.x, finger.y);
    }

    std::optional<WindowEvent> mouse(Event kind, float x, float y) {
        SDL_Point size{};
        SDL_GetWindowSize(window, &size.x, &size.y);
        return touch(kind, kMouse, x / size.x, y / size.y);
    }

    // A hidden window hears nothing more of the fingers that were on it, not even the lifting of the mouse button, so
    // they leave it as it goes: cancelled, for the player never lifted them here, and a button under one must not act.
    // SDL is told of the button too, or the first click once the window is back would be lost.
    void cancel_all(std::vector<WindowEvent>& events) {
        if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) x11::let_go_of_left_button(window);
        for (std::size_t slot = 0; slot < fingers.size(); ++slot)
            if (std::exchange(fingers[slot], std::nullopt))
                events.push_back({.kind = Event::FingerCancel, .finger = static_cast<int>(slot)});
    }

    std::optional<WindowEvent> translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_FINGERDOWN: return touch(Event::FingerDown, event.tfinger);
            case SDL_FINGERMOTION: return touch(Event::FingerMove, event.tfinger);
            case SDL_FINGERUP: return touch(Event::FingerUp, event.tfinger);
            case SDL_MOUSEMOTION: return mouse(Event::FingerMove, event.motion.x, event.motion.y);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                return mouse(event.button.state ? Event::FingerDown : Event::FingerUp, event.button.x, event.button.y);
            case SDL_MOUSEWHEEL: return WindowEvent{.kind = Event::Wheel, .notches = event.wheel.preciseY};
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat) break;
                return WindowEvent{.kind = event.key.state ? Event::KeyDown : Event::KeyUp,
                                   .key = name_of(event.key.keysym.sym)};
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: return WindowEvent{.kind = Event::Minimised};
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: return WindowEvent{.kind = Event::Restored};
                    default: return std::nullopt;
                }
            case SDL_QUIT: return WindowEvent{.kind = Event::Closed};
            default: break;
        }
        return std::nullopt;
    }
};

Window::Window(Kind kind, int width, int height, Opening opening) : native_(std::make_unique<Native>()) {
    choose_video_driver(kind);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A window manager focuses a restored window as it maps it, and SDL would drop a click that follows within 10 ms
    // as one meant for focusing: the player's first touch once the game is back.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (kind == Kind::OnScreen) throw std::runtime_error(kNoDisplay);
        fail("cannot draw off screen");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // A scene is laid out for the shape that it opens in, so a window that is to go full screen had better have the
    // display's shape from the start. One that opens full screen is shown only once it is, so that its first picture
    // is the only one.
    if (kind == Kind::OnScreen && opening != Opening::AsAsked) {
        const SDL_Point size = in_display_shape(width, height);
        width = size.x;
        height = size.y;
    }
    const bool full = kind == Kind::OnScreen && opening == Opening::FullScreen;
    native_->window =
        SDL_CreateWindow(device::product_name().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (full ? SDL_WINDOW_HIDDEN : 0));
    if (!native_->window) fail("cannot open a window");
    if (full) {
        set_full_screen();
        SDL_ShowWindow(native_->window);
    }
    native_->context = SDL_GL_CreateContext(native_->window);
    if (!native_->context) fail("OpenGL ES 3.0 is not available");

    if (kind == Kind::OnScreen) {
        SDL_SetWindowMinimumSize(native_->window, std::min(width, kLeastWidth), std::min(height, kLeastHeight));
        SDL_GL_SetSwapInterval(1);
        SDL_StopTextInput();
    }
}

Window::~Window() = default;

std::vector<WindowEvent> Window::poll(float patience) {
    if (patience > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(patience * 1000));
    std::vector<WindowEvent> events;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        auto translated = native_->translate(event);
        if (!translated) continue;
        if (translated->kind == Event::Minimised) native_->cancel_all(events);
        events.push_back(std::move(*translated));
    }
    return events;
}

void Window::present() {
    SDL_GL_SwapWindow(native_->window);
}

int Window::width() const {
    return native_->pixels().x;
}

int Window::height() const {
    return native_->pixels().y;
}

void Window::set_icon(int width, int height, const std::uint8_t* rgba) {
    // SDL copies the pixels, and reads them only as they are.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) fail("cannot make the window's icon");
    SDL_SetWindowIcon(native_->window, icon);
    SDL_FreeSurface(icon);
}

void Window::set_full_screen() {
    // Without a window manager nobody grants the request, yet SDL reports the display's size from then on.
    if (SDL_Rect display; SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(native_->window), &display) == 0) {
        SDL_SetWindowPosition(native_->window, display.x, display.y);
        SDL_SetWindowSize(native_->window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(native_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::minimise() {
    SDL_MinimizeWindow(native_->window);
}

void Window::keep_screen_awake() {
    SDL_DisableScreenSaver();
}

}  // namespace holdover
