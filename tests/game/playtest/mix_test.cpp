#include <algorithm>
#include <cmath>

#include "engine/audio/output.h"
#include "game/state/campaign.h"
#include "game/support/game_test.h"
#include "playtest/recording.h"

namespace holdover {
namespace {

// A firefight's loudest moment sums shots, hits, calls and the music. It must stay under full scale, where the output's
// limiter would squash it, and the fight must be heard.
TEST_F(GameTest, AFirefightIsMixedUnderFullScale) {
    setup.level = 12;
    // The level's theme, and so its scene, is chosen as it starts.
    ASSERT_TRUE(launch().until([] { return scene::name() == campaign::selected_scene(); }, 30));
    const std::vector<float> mix = record(game(), 90);
    ASSERT_GT(mix.size(), 2u * audio::kLoopbackRate * 20);

    float peak = 0;
    double power = 0;
    for (const float sample : mix) {
        peak = std::max(peak, std::abs(sample));
        power += double(sample) * sample;
    }
    EXPECT_LT(peak, 0.95f);
    EXPECT_GT(std::sqrt(power / mix.size()), 0.03);
}

}  // namespace
}  // namespace holdover
