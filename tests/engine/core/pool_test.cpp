#include "engine/core/pool.h"

#include <cstdint>

#include "engine/support/engine_test.h"

namespace holdover {
namespace {

using Pool = EngineTest;

// No entity is this large, so the size has blocks of its own in every test.
constexpr std::size_t kOddSize = 1000;
constexpr std::size_t kOddBlock = 1008;

TEST(PoolBlocks, AreHandedOutSideBySideAndAFreedOneIsTakenAgainFirst) {
    if (!pool::kEnabled) GTEST_SKIP() << "the general heap stands in for the pool under the address sanitizer";
    char* first = static_cast<char*>(pool::take(kOddSize));
    char* second = static_cast<char*>(pool::take(kOddSize));
    char* third = static_cast<char*>(pool::take(kOddSize));
    EXPECT_EQ(second - first, std::ptrdiff_t(kOddBlock));
    EXPECT_EQ(third - second, std::ptrdiff_t(kOddBlock));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % pool::kGrain, 0u);
    EXPECT_EQ(pool::blocks_out(kOddSize), 3u);

    pool::give(second, kOddSize);
    EXPECT_EQ(pool::blocks_out(kOddSize), 2u);
    EXPECT_EQ(pool::take(kOddSize), second);
    EXPECT_EQ(pool::take(kOddSize), third + kOddBlock);
    for (char* block : {first, second, third, third + kOddBlock}) pool::give(block, kOddSize);
    EXPECT_EQ(pool::blocks_out(kOddSize), 0u);
}

// A handle to an object that is gone reads as empty even once a newer object lies where it lay.
TEST_F(Pool, AnObjectTakesABlockThatItGivesBackWhenItGoes) {
    const std::size_t before = pool::blocks_out(sizeof(Object));
    ObjectRef first = scene::create("First");
    if (pool::kEnabled) {
        EXPECT_EQ(pool::blocks_out(sizeof(Object)), before + 1);
    }
    const void* place = first.address();
    first->destroy();
    run_frames();
    EXPECT_FALSE(first);
    EXPECT_EQ(pool::blocks_out(sizeof(Object)), before);

    const ObjectRef second = scene::create("Second");
    if (pool::kEnabled) {
        EXPECT_EQ(second.address(), place);
    }
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(second->name, "Second");
}

}  // namespace
}  // namespace holdover
