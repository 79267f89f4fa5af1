/*
 * Checks the way from raw fingers and keys to buttons, scroll views and popups. Tests feed events
 * to the input and run frames, because touches and keys change state only from frame to frame. The
 * page has a row that scrolls between a button at each end, and above it lies a popup that starts
 * inactive. Taps on the first button are counted in the fixture.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/support/engine_test.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace holdover {
namespace {

class Touches : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Items is 1400 wide in a view of 400, so First is in sight at the start and Last is not.
        // The popup's canvas has the higher order and its image blocks, which lets it keep touches
        // from the page.
        open(R"(<object name="Page"><Canvas/>
                  <object name="Row" position="-20 -10">
                    <Box anchor="top-right" size="400 100"/><ScrollView content="Items"/>
                    <object name="Items"><Box anchor="left" size="1400 100"/>
                      <object name="First"><Box anchor="left" size="300 100"/><Button/></object>
                      <object name="Last"><Box anchor="right" size="100 100"/><Button/></object>
                    </object>
                  </object>
                </object>
                <object name="Popup" active="false"><Canvas order="1"/><Image blocks="true"/>
                  <object name="Close"><Box anchor="centre" size="100 100"/><Button/><AudioSource clip="impacts/blast"/></object>
                </object>)");
        named("First").get<Button>()->action.calls.push_back([this] { ++taps; });
    }
    void TearDown() override {
        // A finger left on the screen would still be down in the next test, and so would the development keys.
        for (const Touch& touch : input::all_touches()) input::lift_finger(touch.finger);
        // Lifted touches need frames to end in, so this must come before the base class shuts the
        // runtime down.
        run_frames(2);
        input::allow_development_keys(false);
        input::set_play_keys({});
        EngineTest::TearDown();
    }

    // All three events arrive before a frame runs, and the frames afterwards play the touch out.
    // With from equal to to, it is a tap.
    static void drag(Vec2 from, Vec2 to) {
        input::press_finger(0, from);
        input::move_finger(0, to);
        input::lift_finger(0);
        run_frames(3);
    }

    int taps = 0;
};

TEST_F(Touches, TheShortestTouchSpansTwoFramesAndOnlyTheFirstIsThePointer) {
    input::press_finger(4, {10, 10});
    input::lift_finger(4);
    input::press_finger(5, {50, 50});
    // Finger 4 is already lifted, but this frame still reports it as down and the next one as up.
    run_frames();
    EXPECT_EQ(input::touches().size(), 2u);
    EXPECT_TRUE(input::pointer_down());
    run_frames();
    EXPECT_TRUE(input::pointer_up());
    input::move_finger(5, {60, 45});
    run_frames();
    // Finger 5 is still on the screen, but it does not inherit the part of pointer from finger 4.
    EXPECT_FALSE(input::pointer_held());
    EXPECT_EQ(input::touches().at(0).delta, Vec2(10, -5));
}

// A finger lost without a lift, as when the window hides under it, ends its touch in the next frame: a button held
// under it lets go without acting, and the pointer is neither held nor up. The next tap acts.
TEST_F(Touches, ACancelledTouchEndsWithoutTapping) {
    const Vec2 button = ui::visible_rect(named("First"))->centre();
    input::press_finger(1, {10, 10});
    // The button is held by the second finger, so it has to let go for a touch that was not the
    // first.
    input::press_finger(0, button);
    run_frames(2);
    ASSERT_TRUE(named("First").get<Button>()->pressed);
    ASSERT_TRUE(input::pointer_held());
    input::cancel_finger(0);
    input::cancel_finger(1);
    run_frames();
    EXPECT_EQ(input::all_touches().at(1).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input::pointer_cancelled());
    EXPECT_FALSE(input::pointer_up());
    EXPECT_FALSE(input::pointer_held());
    EXPECT_FALSE(named("First").get<Button>()->pressed);
    run_frames();
    EXPECT_TRUE(input::all_touches().empty());
    EXPECT_FALSE(input::pointer_cancelled());
    EXPECT_EQ(taps, 0);

    drag(button, button);
    EXPECT_EQ(taps, 1);
}

TEST_F(Touches, DevelopmentKeysAreHeldBackUnlessAllowed) {
    // Backspace is let through as a play key and Back needs no permission, so both work in either
    // round; Space and R depend on the switch.
    input::set_play_keys({Key::Backspace});
    for (const bool allowed : {false, true}) {
        input::allow_development_keys(allowed);
        for (const Key key : {Key::Space, Key::Back, Key::Backspace, Key::R}) {
            input::press_key(key);
            input::release_key(key);
        }
        run_frames();
        EXPECT_TRUE(input::key_down(Key::Back));
        EXPECT_TRUE(input::key_down(Key::Backspace));
        EXPECT_EQ(input::key_down(Key::Space), allowed);
        EXPECT_EQ(input::key_down(Key::R), allowed);
        // This frame clears the keys, so that the next round does not see the presses of this one.
        run_frames();
    }
}

TEST_F(Touches, AnchorsFollowTheScreenAndScrollViewsClip) {
    screen::set_size(640, 480);
    const Rect row = ui::visible_rect(named("Row")).value();
    // The screen is half as wide as before, and the layout shrinks by half. The row is 200 by 50,
    // its x is 640 - 10 - 200 = 430 and its y, counted from the bottom, is 480 - 5 - 50 = 425.
    EXPECT_EQ(Vec4(row.x, row.y, row.width, row.height), Vec4(430, 425, 200, 50));
    EXPECT_FALSE(ui::visible_rect(named("Last")));
    // At 1 the view shows the last 400 of the 1400, which leaves First, at 0 to 300, wholly
    // clipped.
    named("Row").get<ScrollView>()->set_value(1);
    EXPECT_TRUE(ui::visible_rect(named("Last")));
    EXPECT_FALSE(ui::visible_rect(named("First")));
}

TEST_F(Touches, ATapActsButADragScrolls) {
    const Vec2 button = ui::visible_rect(named("First"))->centre();
    // A finger that slips by 3 still taps.
    drag(button, button + Vec2(3, 0));
    EXPECT_EQ(taps, 1);
    drag(button, button - Vec2(100, 0));
    EXPECT_EQ(taps, 1);
    // The content can travel 1400 - 400 = 1000, so a drag of 100 is at least a tenth of the way.
    EXPECT_GE(named("Row").get<ScrollView>()->value(), 0.1f);
}

TEST_F(Touches, APopupTakesTheTouchesOverIt) {
    named("Popup").set_active(true);
    input::press_finger(0, ui::visible_rect(named("First"))->centre());
    input::lift_finger(0);
    for (int frame = 0; frame < 2; ++frame) {
        run_frames();
        // The popup has taken the touch, so it is missing from this list in both frames that it
        // lasts.
        EXPECT_TRUE(input::touches().empty());
    }
    EXPECT_EQ(taps, 0);
}

// A button's own sound is heard as it acts, even when what it does closes the popup that it is on, and a button without
// one stays silent.
TEST_F(Touches, AButtonsOwnSoundOutlivesThePopupThatItCloses) {
    // The sound plays from a root object named Click, not from the button's own source, so
    // switching the popup off does not cut it short.
    const auto clicks = [] {
        return std::ranges::count_if(scene::roots(), [](const ObjectRef& root) {
            const auto source = root->name == "Click" ? root->get<AudioSource>() : Ref<AudioSource>();
            return source && source->is_playing();
        });
    };
    drag(ui::visible_rect(named("First"))->centre(), ui::visible_rect(named("First"))->centre());
    ASSERT_EQ(taps, 1);
    EXPECT_EQ(clicks(), 0);

    Object& popup = named("Popup");
    popup.set_active(true);
    // The popup goes inactive in the middle of the button's own action, which is when the sound
    // could be lost.
    named("Close").get<Button>()->action.calls.push_back([&] { popup.set_active(false); });
    const Vec2 close = ui::visible_rect(named("Close"))->centre();
    drag(close, close);
    EXPECT_FALSE(popup.active_self());
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
}  // namespace holdover
