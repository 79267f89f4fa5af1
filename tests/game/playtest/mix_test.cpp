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
    const std::vector<float> mix = record(game(), 90).samples;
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

// The replay of the last kill ends on its loudest moment: the bullet's hit, with the last-kill sting. It may match the
// player's own loudest shot, heard with its hit, but not top it: after the sniper rifle's shots of level 5, at a
// gunship's door with its rotor running in level 12, and after the silenced shots of level 30.
class ReplaysHit : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(ReplaysHit, PeaksNoHigherThanThePlayersLoudestShot) {
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([] { return scene::name() == campaign::selected_scene(); }, 30));
    const Recording level = record(game(), 150);
    const auto peak_after = [&](double seconds, double span) {
        const auto at = [&](double s) {
            return level.samples.begin() +
                   std::min<long>(level.samples.size(), 2 * static_cast<long>(s * audio::kLoopbackRate));
        };
        float peak = 0;
        for (auto sample = at(seconds); sample != at(seconds + span); ++sample)
            peak = std::max(peak, std::abs(*sample));
        return peak;
    };
    float loudest_shot = 0, hit = 0;
    for (const Tape::Cue& cue : level.cues) {
        const bool players_shot = cue.clip.starts_with("guns/sniper_") || cue.clip.starts_with("guns/rifle_") ||
                                  cue.clip == "guns/shotgun.ogg" || cue.clip == "guns/silenced.ogg";
        if (players_shot) loudest_shot = std::max(loudest_shot, peak_after(cue.seconds, 0.25));
        if (cue.clip == "impacts/bullet_hit.ogg") hit = peak_after(cue.seconds, 0.6);
    }
    ASSERT_GT(loudest_shot, 0.1f);
    ASSERT_GT(hit, 0.1f) << "no replay was heard";
    EXPECT_LE(hit, loudest_shot);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplaysHit, testing::Values(5, 12, 30),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A tape hears the frames of every command while it runs, and says when each clip began.
TEST_F(GameTest, ATapeHearsTheTapsAndNotesWhenTheClickBegan) {
    ASSERT_TRUE(launch().until("Menu", 20));
    std::vector<float> samples;
    std::vector<Tape::Cue> cues;
    {
        const Tape tape(game());
        game().wait(1);
        game().tap("ShowSettingspage");
        game().wait(1);
        samples = tape.samples();
        cues = tape.cues();
    }
    const auto click = std::ranges::find(cues, "ui/click.ogg", &Tape::Cue::clip);
    ASSERT_NE(click, cues.end());
    EXPECT_NEAR(click->seconds, 1, 0.1);
    EXPECT_EQ(std::ranges::count(cues, click->clip, &Tape::Cue::clip), 1);
    // The two waits, and the few frames of the tap.
    const double length = samples.size() / 2.0 / audio::kLoopbackRate;
    EXPECT_GE(length, 2);
    EXPECT_LT(length, 2.3);

    // The click stands out of the music only where the cue says it began.
    const auto peak_from = [&](double seconds) {
        const auto start = samples.begin() + 2 * static_cast<long>(seconds * audio::kLoopbackRate);
        return std::abs(*std::ranges::max_element(start, start + audio::kLoopbackRate / 10, {},
                                                  [](float sample) { return std::abs(sample); }));
    };
    EXPECT_GT(peak_from(click->seconds), 1.5f * peak_from(click->seconds - 0.2));

    // The game's sound is its own again.
    game().wait(0.1f);
    EXPECT_EQ(audio::mixed_seconds(), 0);
}

}  // namespace
}  // namespace holdover
