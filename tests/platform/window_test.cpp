/*
 * Pushes made-up SDL events at offscreen windows and checks what Window::poll() makes of them:
 * fingers from the mouse, cancelled fingers and named keys. The push helpers fill SDL's queue, and
 * input_of() then polls once and keeps the finger and key events. The input tests poll once before
 * they push anything, so that events from the opening of the window do not mix with theirs. The
 * last test is about objects held for a window's context and the order in which its closing
 * destroys them.
 */
#include "platform/window.h"

#include "platform/context_local.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace holdover {
namespace {

using Kind = WindowEvent::Kind;

void push_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void push_motion(int x, int y) {
    SDL_Event event{};
    event.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y};
    SDL_PushEvent(&event);
}

void push_window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void push_key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Only what the game reads.
std::vector<WindowEvent> input_of(Window& window) {
    std::vector<WindowEvent> events = window.poll();
    std::erase_if(events, [](const WindowEvent& event) {
        return event.kind != Kind::FingerDown && event.kind != Kind::FingerMove && event.kind != Kind::FingerUp &&
               event.kind != Kind::FingerCancel && event.kind != Kind::KeyDown && event.kind != Kind::KeyUp;
    });
    return events;
}

TEST(Window, TheMouseIsAFingerWhileItsLeftButtonIsHeldAndPixelsCountFromTheBottom) {
    Window window(Window::Kind::Offscreen, 320, 200);
    window.poll();
    ASSERT_EQ(window.width(), 320);
    ASSERT_EQ(window.height(), 200);

    // Seven events go in and three come out. Moves before the press and after the release give
    // nothing, and neither does the right button, even when it is released while the left one is
    // held.
    push_motion(5, 5);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    push_motion(30, 50);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 50);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 50);
    push_motion(40, 60);
    const std::vector<WindowEvent> events = input_of(window);

    ASSERT_EQ(events.size(), 3u);
    const Kind kinds[] = {Kind::FingerDown, Kind::FingerMove, Kind::FingerUp};
    // SDL counts y from the top and the window from the bottom: 200 - 20 = 180, then 200 - 50 =
    // 150.
    const float heights[] = {180, 150, 150};
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, kinds[i]);
        EXPECT_EQ(events[i].finger, 0);
        EXPECT_FLOAT_EQ(events[i].x, i == 0 ? 10 : 30);
        EXPECT_FLOAT_EQ(events[i].y, heights[i]);
    }
}

// Minimised with the button held, the window never hears it lifted: a finger left down would drag the view about with
// every move of the mouse once the window is back. It is cancelled, not lifted, so that what is under it does not act.
TEST(Window, HidingTheWindowCancelsTheFingersOnIt) {
    for (const SDL_WindowEventID hiding : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SCOPED_TRACE(hiding);
        Window window(Window::Kind::Offscreen, 320, 200);
        window.poll();
        push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
        push_motion(30, 50);
        push_window(hiding);
        // Coming back does not revive the finger: the move and the release that follow give
        // nothing, and the next press starts finger 0 afresh.
        push_window(SDL_WINDOWEVENT_RESTORED);
        push_motion(60, 80);
        push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 80);
        push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 70, 90);
        push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 90);

        std::vector<Kind> kinds;
        for (const WindowEvent& event : input_of(window)) {
            kinds.push_back(event.kind);
            EXPECT_EQ(event.finger, 0);
        }
        EXPECT_EQ(kinds, (std::vector<Kind>{Kind::FingerDown, Kind::FingerMove, Kind::FingerCancel, Kind::FingerDown,
                                            Kind::FingerUp}));
    }
}

TEST(Window, KeysAreNamedAsTheGameKnowsThemAndRepeatsAreDropped) {
    Window window(Window::Kind::Offscreen, 320, 200);
    window.poll();
    // Escape and the Android back key share one name, so "back" is expected twice.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_RETURN, SDLK_LSHIFT, SDLK_SPACE, SDLK_r}) {
        push_key(key, true);
        // Marked as a repeat, this press must vanish: three events go in for a key and two come
        // out.
        push_key(key, true, true);
        push_key(key, false);
    }
    std::vector<std::string> names;
    for (const WindowEvent& event : input_of(window))
        names.push_back((event.kind == Kind::KeyDown ? "+" : "-") + event.key);
    EXPECT_EQ(names, (std::vector<std::string>{"+back", "-back", "+back", "-back", "+enter", "-enter", "+leftshift",
                                               "-leftshift", "+space", "-space", "+r", "-r"}));
}

// Each holder that is let go of, or that goes, leaves the list; the rest are emptied as the window closes.
TEST(Window, ClosingEmptiesWhatItsContextHeldNewestFirst) {
    // Notes its number as it is destroyed, so the list shows both what was emptied and when.
    struct Held {
        std::vector<int>* emptied;
        int number;
        ~Held() { emptied->push_back(number); }
    };
    // Declared before the holders so that it outlives them, as destroying what they hold writes to
    // it.
    std::vector<int> emptied;
    ContextLocal<Held> first, second, third;
    {
        const Window window(Window::Kind::Offscreen, 64, 64);
        first.emplace(&emptied, 1);
        {
            ContextLocal<Held> brief;
            // Gone at the end of its block, which notes the 2. It must leave the window's list
            // then, or the closing would reach for a holder that no longer exists.
            brief.emplace(&emptied, 2);
        }
        second.emplace(&emptied, 3);
        third.emplace(&emptied, 4);
        // Resetting notes the 4 and gives up the place in the list; the next emplace joins again
        // as the newest.
        third.reset();
        third.emplace(&emptied, 5);
        // Replacing a value notes the old 3 but keeps the holder's place, so at the closing the 5
        // in the third still goes before this 6.
        second.emplace(&emptied, 6);
        // A copy starts empty: it neither shares the value nor takes it away.
        const ContextLocal<Held> copy = second;
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(emptied, (std::vector<int>{2, 4, 3, 5, 6, 1}));
    EXPECT_FALSE(first || second || third);

    // Filled while no window is open, it must also survive the opening of the next one.
    first.emplace(&emptied, 7);
    const Window window(Window::Kind::Offscreen, 64, 64);
    EXPECT_TRUE(first) << "only the closing of a window empties it";
}

}  // namespace
}  // namespace holdover
