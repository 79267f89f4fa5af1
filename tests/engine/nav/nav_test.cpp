#include <fmt/core.h>

#include "engine/nav/mesh.h"
#include "engine/nav/nav_agent.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

// A wall with a gate, a container, and a deck 3 m up with a ramp on one side and stairs on the other.
constexpr const char* kYard = R"(
<object static="true">
  <object position="0 -0.5 0"><BoxCollider size="600 1 600"/></object>
  <each x="-11; 11"><object position="{x} 1 10"><BoxCollider size="20 2 0.05"/></object></each>
  <object name="Gate" position="0 1 10" active="false"><BoxCollider size="2 2 0.05"/></object>
  <object position="-10 1.3 0"><BoxCollider size="2.4 2.6 6"/></object>
  <object position="32 2.9 -20"><BoxCollider size="6 0.2 6"/></object>
  <object position="32 1.5 -26" rotation="-26.565 0 0"><BoxCollider size="2 0.2 6.708" center="0 -0.1 0"/></object>
  <repeat count="10">
    <object position="32 {1.5 - i * 0.15} {-16.85 + i * 0.3}"><BoxCollider size="1.6 {3 - i * 0.3} 0.3"/></object>
  </repeat>
</object>
<object name="A" position="0 1 0"><NavAgent base_offset="1"/></object>
<object name="B" position="0 0 -8"><NavAgent/></object>
<object name="Rider" position="0 12 0"><NavAgent/></object>)";

class Agents : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        open(kYard);
    }
    static NavAgent& agent(std::string_view name) { return *named(name).get<NavAgent>(); }
};

TEST_F(Agents, ShowTheArrivalSpeedInExactlyOneFrame) {
    const Vec3 goals[] = {{6, 0, 14}, {6, 0, 14}, {5, 0, 3}};
    for (const float frame : {0.004f, 1 / 60.0f, 0.1f}) {
        for (const float speed : {1.0f, 2.5f, 10.0f}) {
            for (const Vec3& goal : goals) {
                agent("A").speed = speed;
                agent("A").set_destination(goal);
                int in_band = 0;
                float pace = 0;
                for (float time = 0; time < 30 && (time == 0 || pace > 0); time += frame) {
                    runtime::run_frame(frame, false);
                    pace = length(agent("A").velocity());
                    in_band += pace > 0.085f && pace < 0.1f;
                }
                EXPECT_EQ(in_band, 1) << frame << " s at " << speed;
                EXPECT_TRUE(is_near(named("A").position(), goal + kUp, 0.02f)) << frame << " s at " << speed;
            }
        }
    }
}

TEST_F(Agents, ClimbRampsAndStairsWithTheirFeetOnThem) {
    Object& walker = named("B");
    walker.set_position({32, 0, -31});
    agent("B").set_destination({32, 3, -20});
    for (int frame = 0; frame < 300; ++frame) {
        run_frames();
        ASSERT_NEAR(walker.position().y, std::clamp((walker.position().z + 29) / 2, 0.0f, 3.0f), 0.02f);
    }
    EXPECT_TRUE(is_near(walker.position(), {32, 3, -20}, 0.02f));
    agent("B").set_destination({32, 0, -12});
    run_seconds(3.5f);
    EXPECT_TRUE(is_near(walker.position(), {32, 0, -12}, 0.02f));
}

TEST_F(Agents, PathsRespectIslandsSolidsAndChangingScenery) {
    EXPECT_TRUE(nav::find_path({-10, 2.6f, -2}, {-10, 2.6f, 2}));
    EXPECT_FALSE(nav::find_path({}, {-10, 2.6f, 0}));
    EXPECT_EQ(nav::find_path({0, 0, 5}, {0, 0, 15}).value().size(), 2u);

    agent("A").speed = 10;
    agent("A").set_destination({0, 0, 15});
    run_frames(10);
    named("Gate").set_active(true);
    float widest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        run_frames();
        widest = std::max(widest, std::abs(named("A").position().x));
    }
    EXPECT_GT(widest, 21);
    EXPECT_TRUE(is_near(named("A").position(), {0, 1, 15}, 0.02f));
}

TEST_F(Agents, HaltAtOnceAndLeaveARiderAlone) {
    agent("Rider").set_destination({5, 0, 5});
    agent("A").set_destination({15, 0, 0});
    run_seconds(1);
    EXPECT_NEAR(named("A").euler().y, 90, 1);
    agent("A").stop();
    EXPECT_EQ(agent("A").velocity(), Vec3());
    const Vec3 halted = named("A").position();
    run_frames(5);
    EXPECT_EQ(named("A").position(), halted);
    agent("A").resume();
    run_frames(5);
    EXPECT_GT(agent("A").velocity().x, 0);
    agent("A").speed = 0;
    EXPECT_EQ(agent("A").velocity(), Vec3());
    EXPECT_EQ(named("Rider").position(), Vec3(0, 12, 0));
}

TEST_F(Agents, PassEachOtherAndDoNotShareADestination) {
    const auto closest_in = [](int frames) {
        float closest = 100;
        for (int frame = 0; frame < frames; ++frame) {
            run_frames();
            closest = std::min(closest, distance(named("A").position() - kUp, named("B").position()));
        }
        return closest;
    };
    agent("A").set_destination({0, 0, -8});
    agent("B").set_destination({});
    EXPECT_GT(closest_in(240), 0.6f);
    EXPECT_TRUE(is_near(named("B").position(), {}, 0.02f));
    agent("A").set_destination({});
    EXPECT_NEAR(closest_in(240), 0.9f, 0.15f);
}

// One who stands in the way is given way to once, wherever the two meet: at (60, 50) the cells around him share
// buckets, so his is looked in twice, and at (40, 40) they do not. Nor does it matter how many others stand far off,
// however many buckets they need, or once they are gone again.
TEST_F(Agents, GiveWayAlikeWhereverTheyMeet) {
    const auto pass_by = [](Vec3 at) {
        named("B").set_position(at);
        named("A").set_position(at + Vec3(-0.6f, 1, -4));
        named("A").set_rotation(from_euler({}));
        agent("A").set_destination(at + Vec3(-0.6f, 0, 4));
        std::vector<Vec3> path;
        for (int frame = 0; frame < 150; ++frame) {
            run_frames();
            path.push_back(named("A").position() - at);
        }
        run_seconds(3);
        return path;
    };
    const std::vector<Vec3> shared = pass_by({60, 0, 50}), apart = pass_by({40, 0, 40});
    float widest = 0;
    for (std::size_t frame = 0; frame < shared.size(); ++frame) {
        ASSERT_TRUE(is_near(shared[frame], apart[frame], 1e-3f)) << "frame " << frame;
        widest = std::max(widest, -apart[frame].x);
    }
    EXPECT_GT(widest, 0.7f);

    std::vector<ObjectRef> crowd;
    for (int i = 0; i < 70; ++i) {
        crowd.push_back(scene::create(fmt::format("Onlooker{}", i)));
        crowd.back()->set_position({-40 + float(i % 10) * 2.4f, 0, -40 - float(i / 10) * 2.6f});
        crowd.back()->add<NavAgent>();
    }
    for (const Vec3& at : {Vec3{60, 0, 50}, Vec3{40, 0, 40}}) {
        const std::vector<Vec3> among_many = pass_by(at);
        for (std::size_t frame = 0; frame < apart.size(); ++frame)
            ASSERT_TRUE(is_near(among_many[frame], apart[frame], 1e-3f)) << "frame " << frame;
    }
    for (const ObjectRef& onlooker : crowd) onlooker->set_active(false);
    const std::vector<Vec3> after_them = pass_by({60, 0, 50});
    for (std::size_t frame = 0; frame < apart.size(); ++frame)
        ASSERT_TRUE(is_near(after_them[frame], apart[frame], 1e-3f)) << "frame " << frame;
}

// A hint spares the search, or narrows it, and never changes where across the ground the nearest point lies: over the
// ground, the container's top, the ramp and the deck, at the edges of each, off the mesh a little and a long way, in
// steps across the gate, out from the container's side and up the ramp, and with a hint the scenery has spoiled.
TEST_F(Agents, FindTheSamePointBesideThemWhateverTheHint) {
    nav::Mesh& mesh = nav::Mesh::get();
    std::vector<Vec3> probes{{0, 0, 0},          {0.3f, 0, 0.2f},    {-8.7f, 0, 0},   {-10, 2.6f, 0}, {-10, 2.6f, 2.9f},
                             {-11, 2.6f, -3.2f}, {32, 3, -20},       {32, 1.5f, -26}, {32, 0, -31},   {32, 3, -16.4f},
                             {35.4f, 3, -20},    {34.6f, 3, -17.4f}, {0, 0, 9.9f},    {0, 0, 10.1f},  {1.2f, 0, 10},
                             {0, 8, 0},          {300, 0, 300}};
    for (float step = 0; step < 2; step += 0.07f) {
        probes.push_back({-1 + step, 0, 9.6f + step / 4});
        probes.push_back({-8.9f + step, 0, 2.5f + step / 2});
        probes.push_back({-8.9f + step, 2.6f, -2.8f});
        // Up the ramp, a little above it and too far above it.
        for (const float above : {0.3f, 0.8f}) probes.push_back({32, step * 1.5f + above, -29 + step * 3});
    }
    std::vector<dtPolyRef> hints{0, 12345};
    for (const Vec3& probe : probes)
        if (const auto spot = mesh.locate(probe)) hints.push_back(spot->polygon);
    const auto agree = [&] {
        for (const Vec3& probe : probes) {
            const auto plain = mesh.beside(probe);
            for (const dtPolyRef hint : hints) {
                const auto hinted = mesh.beside(probe, hint);
                ASSERT_EQ(hinted.has_value(), plain.has_value()) << probe.x << " " << probe.y << " " << probe.z;
                if (!plain) continue;
                EXPECT_EQ(hinted->point.x, plain->point.x) << probe.x << " " << probe.z;
                EXPECT_EQ(hinted->point.z, plain->point.z) << probe.x << " " << probe.z;
            }
        }
    };
    agree();
    named("Gate").set_active(true);
    run_frames(2);
    for (const Vec3& probe : probes) mesh.locate(probe);
    agree();
}

// One who walks keeps the scenery around him, and reads the same heights from it as a fresh look would: across the
// floor, up the ramp and the stairs, over the container's edge, where the gate then stands, and after it has gone.
TEST_F(Agents, ReadTheSameGroundUnderfootAsAFreshLook) {
    nav::Ground underfoot;
    const auto agree = [&](Vec3 from, Vec3 to, float reach) {
        for (float share = 0; share <= 1; share += 0.01f) {
            const Vec3 point = lerp(from, to, share);
            ASSERT_EQ(underfoot.height(point, reach), nav::ground_height(point, reach))
                << point.x << " " << point.y << " " << point.z << " within " << reach;
        }
    };
    for (const float reach : {0.8f, 1.5f}) {
        agree({-6, 0, 0}, {-14, 0, 1}, reach);
        agree({-10, 2.6f, -4}, {-10, 2.6f, 4}, reach);
        agree({32, 0, -31}, {32, 3, -20}, reach);
        agree({32, 3, -20}, {32, 0, -15}, reach);
        agree({-3, 1.5f, 10}, {3, 1.5f, 10}, reach);
    }
    const Vec3 in_the_gate{0, 1.5f, 10};
    for (const bool gate : {true, false}) {
        underfoot.height(in_the_gate, 1.5f);
        named("Gate").set_active(gate);
        EXPECT_NEAR(underfoot.height(in_the_gate, 1.5f).value_or(-1), gate ? 2 : 0, 1e-4f);
        agree({-3, 1.5f, 10}, {3, 1.5f, 10}, 1.5f);
    }
}

}  // namespace
}  // namespace holdover
