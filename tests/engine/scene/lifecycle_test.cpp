/*
 * Checks the order of a component's life by reading back a log of what its handlers were told.
 * Scenes are built from XML text, their probes append lines to one shared list, and heard() takes
 * that list and leaves it empty, so an expectation covers what happened since the last reading.
 * Frames pass when a test runs them, which lets it tell what happens inside a call from what waits
 * for a frame. The last tests look at searches, scene changes and the pose of objects, partly
 * without the log.
 */
#include <gmock/gmock.h>

#include "engine/runtime.h"
#include "engine/scene/messages.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/support/engine_test.h"
#include "engine/tween/tween.h"

namespace holdover {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> events;

struct Ping {};

// Notes everything that happens to it as "<object>.<event>".
class Probe : public Component, public Receives<Ping> {
public:
    // Left empty unless the scene names an object. The stumble tests rely on it being empty.
    ObjectRef partner;
    // Makes the probe deactivate its own object from inside on_create, before it could be enabled.
    bool hides_itself = false;
    // Off by default, so that tests about other events don't find a line in the log for each phase
    // of a frame.
    bool notes_frames = false;
    // Not among the described fields: it is set from code after creation, and on_start shows
    // whether it arrived in time.
    int value = 0;

    void note(const std::string& event) { events.push_back(object().name + "." + event); }

    void describe(Fields& f) override {
        f("partner", partner);
        f("hides_itself", hides_itself);
        f("notes_frames", notes_frames);
    }
    // Reading the partner's name here proves that references are bound before creation, even to an
    // object that stands later in the scene.
    void on_create() override {
        note(partner ? "create with " + partner->name : "create");
        if (hides_itself) object().set_active(false);
    }
    void on_enable() override { note("enable"); }
    void on_start() override { note(value ? "start " + std::to_string(value) : "start"); }
    void on_fixed_step() override {
        if (notes_frames) note("step");
    }
    void on_frame() override {
        if (notes_frames) note("frame");
    }
    void after_frame() override {
        if (notes_frames) note("after");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void receive(const Ping&) override { note("ping"); }

    void first() { note("first"); }
    void second() { note("second"); }
    // Cancels a call from within another one, while both may already be due in the same frame.
    void call_off() {
        note("call off");
        cancel(&Probe::second);
    }
    void ask() { note(is_pending(&Probe::first) ? "first pending" : "first done"); }
    // Queues itself again with no delay. The new call has to wait for the next frame, or the frame
    // would never end.
    void again() {
        note("again");
        after(0, &Probe::again);
    }
    // With an empty partner the first line faults, so "survived" in the log would mean that the
    // handler had carried on past it.
    void stumble() {
        partner->set_active(true);
        note("survived");
    }

    // Has no end of its own and notes "0" before its first wait, so that line is heard inside the
    // call that starts it.
    Routine count(float pause) {
        for (int i = 0;; ++i) {
            note(std::to_string(i));
            co_await seconds(pause);
        }
    }
    // Waits a frame first, so that the fault comes when the routine is resumed and not in the call
    // that starts it.
    Routine stumble_later() {
        co_await next_frame();
        stumble();
    }
    Routine note_each_frame() {
        for (;;) {
            co_await next_frame();
            note("routine");
        }
    }
};

// Has no handler for any phase, and so leaves every list after its first pass.
class Quiet : public Component {};

class Lifecycle : public EngineTest {
protected:
    // The types have to be registered before a test opens a scene that names them in its XML.
    void SetUp() override {
        EngineTest::SetUp();
        registry::add<Probe>("Probe");
        registry::add<Quiet>("Quiet");
        // The last test's scene was destroyed after it looked.
        events.clear();
    }
    // Empties the log as it reads it, so a second call in a row returns nothing.
    static std::vector<std::string> heard() { return std::exchange(events, {}); }
    static Probe& probe(std::string_view name) { return *named(name).get<Probe>(); }
    // The frame lets creation, enabling and starting pass, and their lines are thrown away, so the
    // test begins with an empty log.
    void open_started(const std::string& objects) {
        open(objects);
        run_frames();
        heard();
    }
};

// B is disabled yet still created, C hides itself and so is not enabled, and D's inactive object
// puts off even creation. All creations come before the first enable, and the second frame shows
// that a start isn't repeated.
TEST_F(Lifecycle, ReferencesThenCreationsThenStarts) {
    open(R"(<object name="A"><Probe partner="B"/></object>
            <object name="B"><Probe enabled="false"/></object>
            <object name="C"><Probe hides_itself="true"/></object>
            <object name="D" active="false"><Probe/></object>)");
    run_frames(2);
    EXPECT_THAT(heard(), ElementsAre("A.create with B", "B.create", "C.create", "A.enable", "A.start"));

    // No frame runs before the log is read, so creation and enabling happen inside set_active,
    // while the starts are still to come.
    named("C").set_active(true);
    named("D").set_active(true);
    EXPECT_THAT(heard(), ElementsAre("C.enable", "D.create", "D.enable"));
}

TEST_F(Lifecycle, FrameOrderHoldsAndHandlersRunWhilePaused) {
    open_started(R"(<object name="A"><Probe notes_frames="true"/></object>)");
    Probe& a = probe("A");
    a.after(0, &Probe::first);
    a.start(a.note_each_frame());
    // Runs on real time and lasts far longer than the test, so it still updates once the game's
    // time stands still.
    tween::value(named("A"), {.time = 60, .real_time = true, .on_update = [&a](float) { a.note("tween"); }});
    // A frame one fixed step long holds exactly one step, wherever the steps stood before it.
    runtime::run_frame(game_time::kFixedStep, false);
    EXPECT_THAT(heard(), ElementsAre("A.step", "A.frame", "A.first", "A.routine", "A.tween", "A.after"));

    // At scale 0 no fixed step is taken and the call due in 0.01 s stays pending, while frame
    // handlers, routines and the real-time tween go on.
    game_time::set_scale(0);
    a.after(0.01f, &Probe::first);
    run_frames();
    EXPECT_THAT(heard(), ElementsAre("A.frame", "A.routine", "A.tween", "A.after"));
}

// The lists of a phase shed those without a handler and those destroyed, and keep the rest, asleep or awake, in the
// order they were created.
TEST_F(Lifecycle, APhaseRunsItsComponentsInCreationOrderWhateverLeavesIt) {
    open_started(R"(<object name="A"><Probe notes_frames="true"/></object>
                    <object name="B"><Quiet/></object>
                    <object name="C"><Probe notes_frames="true" enabled="false"/></object>
                    <object name="D"><Probe notes_frames="true"/></object>
                    <object name="E"><Quiet/></object>
                    <object name="F"><Probe notes_frames="true"/></object>)");
    // Runs the frame phase alone, so the steps and after-frame notes of the same probes stay out
    // of the log.
    const auto frames = [] {
        World::run_frame();
        return heard();
    };
    EXPECT_THAT(frames(), ElementsAre("A.frame", "D.frame", "F.frame"));

    probe("C").set_enabled(true);
    named("D").destroy();
    run_frames();
    heard();
    EXPECT_THAT(frames(), ElementsAre("A.frame", "C.frame", "F.frame"));

    scene::create("G")->add<Probe>()->notes_frames = true;
    probe("A").set_enabled(false);
    run_frames();
    heard();
    EXPECT_THAT(frames(), ElementsAre("C.frame", "F.frame", "G.frame"));
    // A takes its old place at the front again instead of joining behind G, and hears of the
    // enabling at once.
    probe("A").set_enabled(true);
    EXPECT_THAT(frames(), ElementsAre("A.enable", "A.frame", "C.frame", "F.frame", "G.frame"));
}

TEST_F(Lifecycle, AFrameCountsForATenthOfASecondAtMost) {
    open_started(R"(<object name="A"><Probe notes_frames="true"/></object>)");
    struct Case {
        float real_seconds, scale;
        double game_seconds;
    };
    // Three seconds count as 0.1, which scale 0.5 turns into 0.05 of game time. Real time is
    // capped as well: 0.05 / 0.5 gives 0.1. A negative length counts as nothing. The scale must
    // not be 0 here, as it is divided by.
    for (const auto [real_seconds, scale, game_seconds] :
         {Case{3, 1, 0.1}, Case{0.05f, 1, 0.05}, Case{3, 0.5f, 0.05}, Case{-1, 1, 0}}) {
        game_time::set_scale(scale);
        const double game_before = game_time::now(), real_before = game_time::real_now();
        runtime::run_frame(real_seconds, false);
        EXPECT_NEAR(game_time::now() - game_before, game_seconds, 1e-6) << real_seconds << " s at " << scale;
        EXPECT_NEAR(game_time::real_now() - real_before, game_seconds / scale, 1e-6) << real_seconds << " s";
        const auto steps = std::ranges::count(heard(), "A.step");
        if (real_seconds == 3 && scale == 1) {
            EXPECT_EQ(steps, 5);
        }
    }
}

TEST_F(Lifecycle, ACopyIsStartedAfterItsFieldsAreSet) {
    write_asset("templates/thing.xml", R"(<template><object name="Thing"><Probe/></object></template>)");
    // The value is set after instantiate has returned, and "start 7" shows that the start waits
    // for the next frame.
    scene::instantiate(Asset<Template>::named("thing"), Vec3(1, 2, 3))->get<Probe>()->value = 7;
    run_frames();
    EXPECT_THAT(heard(), ElementsAre("Thing(Clone).create", "Thing(Clone).enable", "Thing(Clone).start 7"));
}

TEST_F(Lifecycle, HandlesEmptyAtTheEndOfTheFrameAndStaySoWhenTheirSlotIsReused) {
    open_started(R"(<object name="A"><object name="B"><Probe/></object></object>)");
    const Ref<Probe> handle = probe("B");
    handle->after(0.5f, &Probe::first);
    named("A").destroy();
    EXPECT_TRUE(handle);
    run_frames();
    // Gives new objects the chance to take the freed slots. The old handle must not come to life
    // with one of them, nor its call at 0.5 s run.
    for (int i = 0; i < 8; ++i) scene::create("Filler");
    run_seconds(1);
    EXPECT_FALSE(handle);
    EXPECT_THAT(heard(), ElementsAre("B.disable", "B.destroy"));
}

TEST_F(Lifecycle, AFaultAbandonsOnlyItsHandler) {
    open_started(R"(<object name="A"><Probe/></object>)");
    probe("A").after(0, &Probe::stumble);
    probe("A").after(0, &Probe::first);
    // One fault comes from a delayed call and one from a routine, hence two expected. The call
    // queued behind the first fault still runs.
    probe("A").start(probe("A").stumble_later());
    run_frames(3);
    EXPECT_THAT(heard(), ElementsAre("A.first"));
    expected_faults = 2;
}

TEST_F(Lifecycle, DelayedCallsKeepTheirOrderAlsoOnInactiveObjects) {
    open_started(R"(<object name="A"><Probe/></object>)");
    Probe& a = probe("A");
    a.after(1, &Probe::second);
    a.after(1, &Probe::first);
    a.after(1, &Probe::stumble);
    // Were this call not taken back, it would fault, as A has no partner.
    a.cancel(&Probe::stumble);
    named("A").set_active(false);
    // Sixty frames make up the second, so after 59 nothing is due yet. Then both calls run in the
    // order they were asked for, though their object is inactive.
    run_frames(59);
    EXPECT_THAT(heard(), ElementsAre("A.disable"));
    run_frames();
    EXPECT_THAT(heard(), ElementsAre("A.second", "A.first"));

    a.after(0, &Probe::again);
    run_frames(3);
    EXPECT_EQ(heard().size(), 3u);

    a.cancel_all();
    // Due at 0, 0.5, 1 and 1.5 s, which makes four calls within 1.9 s.
    a.every(0, 0.5f, &Probe::first);
    run_seconds(1.9f);
    EXPECT_EQ(heard().size(), 4u);

    // All due in one frame: the earliest first, one called off on the way stays off, and one that has run is no
    // longer pending to those after it.
    a.cancel_all();
    // Asked for in reverse, so that the order heard must come from the due times: 0.005 cancels
    // the call at 0.015, 0.01 runs first, and 0.012 finds it done.
    a.after(0.015f, &Probe::second);
    a.after(0.012f, &Probe::ask);
    a.after(0.01f, &Probe::first);
    a.after(0.005f, &Probe::call_off);
    run_frames();
    EXPECT_THAT(heard(), ElementsAre("A.call off", "A.first", "A.first done"));
}

// Calls left pending by a component that is destroyed never run, nor pass to the one that is given its slot next.
TEST_F(Lifecycle, DelayedCallsDieWithTheirOwner) {
    open_started(R"(<object name="A"><Probe/></object><object name="B"><Probe/></object>)");
    Probe& a = probe("A");
    // Noted now, as the component can't be asked once it is destroyed.
    const std::uint32_t slot = a.slot();
    a.after(0.5f, &Probe::first);
    a.every(0.1f, 0.2f, &Probe::second);
    named("A").destroy();
    run_frames();
    EXPECT_THAT(heard(), ElementsAre("A.disable", "A.destroy"));

    // Slots are given again latest first, and the object's went too.
    Ref<Probe> heir;
    // Adds probes until one lands in the old slot. Those that miss stay on B, but have no calls of
    // their own.
    for (int tries = 0; tries < 3 && !heir; ++tries)
        if (Ref<Probe> added = named("B").add<Probe>(); added->slot() == slot) heir = added;
    ASSERT_TRUE(heir);
    EXPECT_FALSE(heir->is_pending(&Probe::first));
    // Asks at 0.3 s, before the old call at 0.5 s would have run, so an inherited one would show
    // as "first pending". The old repeating call would show as "second".
    heir->after(0.3f, &Probe::ask);
    run_frames();
    heard();
    run_seconds(1);
    EXPECT_THAT(heard(), ElementsAre("B.first done"));
}

TEST_F(Lifecycle, RoutinesEndWithTheirStarterOrTheirComponent) {
    open_started(R"(<object name="A"><Probe/></object><object name="B"><Probe/></object>)");
    // A starts the routine but B's method is its body, so the two ways of ending it can be tested
    // apart.
    probe("A").start(probe("B").count(0.5f));
    EXPECT_THAT(heard(), ElementsAre("B.0"));
    run_seconds(1);
    EXPECT_THAT(heard(), ElementsAre("B.1", "B.2"));

    // Deactivating the starter ends the routine for good: activating it again brings no further
    // numbers.
    named("A").set_active(false);
    named("A").set_active(true);
    run_seconds(1);
    EXPECT_THAT(heard(), ElementsAre("A.disable", "A.enable"));

    probe("A").start(probe("B").count(0.5f));
    // Now the starter lives on, and the routine ends because the component it belongs to is gone.
    named("B").destroy();
    run_seconds(1);
    EXPECT_THAT(heard(), ElementsAre("B.0", "B.disable", "B.destroy"));
}

TEST_F(Lifecycle, MessagesReachActiveObjectsOnly) {
    open_started(R"(<object name="A"><Probe/>
                      <object name="B"><Probe/><object name="C" active="false"><Probe/></object></object>
                    </object>)");
    // C is inactive and is passed over, but the message still climbs from it, nearest parent
    // first.
    send_up(named("C"), Ping{});
    EXPECT_THAT(heard(), ElementsAre("B.ping", "A.ping"));
    send_down(named("A"), Ping{});
    EXPECT_THAT(heard(), ElementsAre("A.ping", "B.ping"));
    send(named("C"), Ping{});
    EXPECT_THAT(heard(), IsEmpty());
}

// The first active match, root by root and parents first: a match deep in the first root before one in the second.
TEST_F(Lifecycle, SearchesFindTheFirstActiveMatch) {
    open(R"(<object name="A"><object name="Post" tag="Guard" active="false"/>
              <object name="B"><object name="Post" tag="Guard" position="1 0 0"/></object></object>
            <object name="Post" tag="Guard" position="2 0 0"/>)");
    EXPECT_EQ(scene::find("Post")->position().x, 1);
    EXPECT_EQ(scene::find_tagged("Guard")->position().x, 1);
    // Hiding B hides the Post below it too, which leaves the one in the second root.
    named("B").set_active(false);
    EXPECT_EQ(scene::find("Post")->position().x, 2);
    EXPECT_EQ(scene::find_all_tagged("Guard").size(), 1u);
    EXPECT_FALSE(scene::find("Nobody"));
}

TEST_F(Lifecycle, ABackgroundLoadReportsProgressAndKeepsWhatIsKept) {
    open_started(R"(<object name="Kept"><Probe/></object><object name="Gone"><Probe/></object>)");
    named("Kept").keep_across_scenes();
    write_asset("scenes/Next.xml", R"(<scene><object name="New"><Probe/></object></scene>)");

    const auto load = scene::load_in_background("Next", 0.2f);
    std::vector<float> progress;
    // The bound of 60 keeps a load that never finishes from hanging the test. Progress is read
    // before each frame, so the last value is the one just before the scene changed.
    for (; scene::name() != "Next" && progress.size() < 60; run_frames()) progress.push_back(load->progress);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.front(), 0);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // The old scene is taken down before the new one is created, and Kept hears nothing of it.
    EXPECT_THAT(heard(), ElementsAre("Gone.disable", "Gone.destroy", "New.create", "New.enable"));

    // A scene that can't be found counts as one fault and leaves the present scene open.
    scene::load("Nowhere");
    run_frames();
    expected_faults = 1;
    EXPECT_TRUE(scene::find("New"));
}

// A frame is drawn before the scene that it ends by opening takes over, so a scene is first drawn once it has started.
TEST_F(Lifecycle, ASceneIsFirstDrawnOnceItHasStarted) {
    open_started(R"(<object name="Old"><Probe/></object>)");
    write_asset("scenes/Next.xml", R"(<scene><object name="New"><Probe/></object></scene>)");
    scene::load("Next");
    std::vector<std::string> drawn;
    const auto draw = [&] {
        // Looks into the log without heard(), which would empty it and lose the start for a later
        // drawing.
        drawn.push_back(scene::name() + (std::ranges::count(events, "New.start") > 0 ? " started" : ""));
    };
    runtime::run_frame(game_time::kFixedStep, draw);
    runtime::run_frame(game_time::kFixedStep, draw);
    EXPECT_THAT(drawn, ElementsAre(testing::Not(testing::StartsWith("Next")), "Next started"));
}

TEST_F(Lifecycle, SpaceIsLeftHandedAndReparentingKeepsThePose) {
    open(
        R"(<object name="A" position="1 0 0" rotation="0 90 0" scale="2"><object name="B" position="0 0 1"/></object>)");
    Object& b = named("B");
    // B's offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) by the quarter turn about
    // Y, and moved by A's (1, 0, 0).
    EXPECT_TRUE(is_near(b.position(), {3, 0, 0}));
    b.set_parent({});
    EXPECT_TRUE(is_near(b.position(), {3, 0, 0}));
    EXPECT_TRUE(is_near(b.local_scale(), Vec3(2)));

    b.set_euler({30, -45, 10});
    // A positive turn about X looks down. Angles read back from 0 up to 360, so -45 returns as
    // 315, as does the upward look of 45 degrees below.
    EXPECT_LT(b.forward().y, 0);
    EXPECT_TRUE(is_near(b.euler(), {30, 315, 10}));
    b.look_at(b.position() + Vec3(0, 1, 1));
    EXPECT_TRUE(is_near(b.euler(), {315, 0, 0}));
}

TEST_F(Lifecycle, EulerAnglesTurnAboutZThenXThenY) {
    open(R"(<object name="A"/>)");
    Object& a = named("A");
    struct Case {
        Vec3 euler, right, forward;
    };
    // The cases with two turns fix the order. For {90, 90, 0}, X first tips forward to down, which
    // the turn about Y leaves alone; Y first would have left it pointing right.
    for (const auto& [euler, right, forward] :
         {Case{{90, 0, 0}, kRight, -kUp}, Case{{0, 90, 0}, -kForward, kRight}, Case{{0, 0, 90}, kUp, kForward},
          Case{{90, 90, 0}, -kForward, -kUp}, Case{{0, 90, 90}, kUp, kRight}, Case{{90, 0, 90}, kForward, -kUp}}) {
        a.set_euler(euler);
        EXPECT_TRUE(is_near(a.right(), right)) << to_text(euler);
        EXPECT_TRUE(is_near(a.forward(), forward)) << to_text(euler);
    }
}

}  // namespace
}  // namespace holdover
