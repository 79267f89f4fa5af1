#include "engine/support/engine_test.h"

namespace holdover {
namespace {

using Hierarchy = EngineTest;

// Counts the moves it is told of.
class MoveCounter : public Component {
public:
    int moves = 0;

    void on_create() override { watch_moves(); }
    void on_moved() override { ++moves; }
};

// A watcher hears of a move only once its pose has been read since the last, however far up the move was made and
// whichever of the objects between were read in the meantime.
TEST_F(Hierarchy, AMoveReachesEveryWatcherBelowThatHasBeenReadSince) {
    open(
        R"(<object name="A"><object name="B" position="0 1 0"><object name="C"/><object name="D"/></object></object>)");
    MoveCounter& c = *named("C").add<MoveCounter>();
    MoveCounter& d = *named("D").add<MoveCounter>();
    const auto told = [&] { return std::pair{std::exchange(c.moves, 0), std::exchange(d.moves, 0)}; };
    const auto move_a_to = [&](float x) { named("A").set_position({x, 0, 0}); };

    named("C").position();
    named("D").position();
    move_a_to(1);
    EXPECT_EQ(told(), std::pair(1, 1));
    move_a_to(2);
    EXPECT_EQ(told(), std::pair(0, 0));

    // B is brought up to date before either of its children, and each of them on its own later.
    named("B").position();
    move_a_to(3);
    EXPECT_EQ(told(), std::pair(0, 0));
    named("B").position();
    named("D").position();
    move_a_to(4);
    EXPECT_EQ(told(), std::pair(0, 1));
    named("B").position();
    named("C").position();
    named("B").set_local_position({0, 2, 0});
    EXPECT_EQ(told(), std::pair(1, 0));

    EXPECT_EQ(named("C").position(), Vec3(4, 2, 0));
    EXPECT_EQ(named("D").position(), Vec3(4, 2, 0));
}

}  // namespace
}  // namespace holdover
