#include "engine/audio/audio.h"

#include <algorithm>
#include <functional>
#include <span>

#include "engine/audio/decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/output.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

// Short enough to be decoded whole, and long enough to be streamed.
constexpr const char* kShortClip = "impacts/blast";
constexpr const char* kLongClip = "music/ad";
constexpr float kAudible = 0.01f;

class Audio : public EngineTest {
protected:
    void TearDown() override {
        audio::close_output();
        // A test that held or muted the sound must not leave the next one in silence.
        audio::set_held(false);
        audio::set_muted(false);
        EngineTest::TearDown();
    }

    AudioSource& open_source(const std::string& fields, const std::string& position = "0") {
        open(R"(<object name="Ear"><Camera/></object><object name="Source" position=")" + position +
             R"("><AudioSource )" + fields + "/></object>");
        return *named("Source").get<AudioSource>();
    }

    // The peaks on the left and on the right.
    static Vec2 listen(float seconds) {
        Vec2 peak;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            run_frames();
            const std::vector<float> samples = audio::mix(audio::kLoopbackRate / 60);
            for (std::size_t i = 0; i < samples.size(); ++i) peak[i % 2] = std::max(peak[i % 2], std::abs(samples[i]));
        }
        return peak;
    }

    static bool hears(float seconds) { return length(listen(seconds)) > kAudible; }

    static std::vector<float> left_channel(float seconds) {
        std::vector<float> left;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            run_frames();
            const std::vector<float> samples = audio::mix(audio::kLoopbackRate / 60);
            for (std::size_t i = 0; i < samples.size(); i += 2) left.push_back(samples[i]);
        }
        return left;
    }

    static float steepest_step(std::span<const float> samples) {
        float step = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        return step;
    }

    static float loudest(std::span<const float> samples) {
        float peak = 0;
        for (const float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // Gives the mixer a moment to fade out what has stopped.
    static bool falls_silent() {
        listen(0.1f);
        return !hears(0.2f);
    }
};

TEST_F(Audio, WithoutADeviceSoundsStillTakeTheirTimeEvenWhilePaused) {
    AudioSource& source = open_source(R"(clip="impacts/blast" pitch="2")");
    game_time::set_scale(0);
    source.play(0.5f);
    run_seconds(0.5f + source.clip->length() / 2 - 0.1f);
    EXPECT_TRUE(source.is_playing());
    run_seconds(0.2f);
    EXPECT_FALSE(source.is_playing());

    source.loop = true;
    source.play();
    run_seconds(10);
    EXPECT_TRUE(source.is_playing());
    source.object().set_active(false);
    EXPECT_FALSE(source.is_playing());
    source.play();
    EXPECT_FALSE(source.is_playing());
}

TEST_F(Audio, ClipsAreHeardAfterTheirDelayAndRepeatOnlyIfLooped) {
    audio::open_loopback();
    AudioSource& source = open_source("");
    for (const char* name : {kShortClip, kLongClip})
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(std::string(name) + (loop ? " looped" : ""));
            source.clip = Asset<AudioClip>::named(name);
            source.loop = loop;
            source.play(0.5f);
            EXPECT_TRUE(falls_silent());
            EXPECT_TRUE(hears(0.6f));
            listen(source.clip->length() - 0.25f);
            EXPECT_EQ(hears(0.5f), loop);
        }
}

TEST_F(Audio, MutingLetsASoundRunOnAndHoldingKeepsItsPlace) {
    audio::open_loopback();
    AudioSource& source = open_source(R"(clip="impacts/blast" play_on_enable="true")");
    audio::set_held(true, named("Ear"));
    EXPECT_TRUE(falls_silent());
    run_seconds(10);
    audio::set_held(true, source.object());
    EXPECT_TRUE(hears(0.1f));

    audio::set_muted(true);
    EXPECT_TRUE(falls_silent());
    run_seconds(10);
    audio::set_muted(false);
    EXPECT_FALSE(source.is_playing());
    EXPECT_FALSE(hears(0.2f));
}

// Ahead of a change of scene everything fades out, a loop as well as a sound begun during the fade; the next scene is
// heard at full volume.
TEST_F(Audio, AFadeOfEverythingFallsEvenlyToSilenceAndEndsWithTheScene) {
    audio::open_loopback();
    AudioSource& music = open_source(R"(clip="music/ad" loop="true" play_on_enable="true")");
    const float full = length(listen(1));
    ASSERT_GT(full, kAudible);
    audio::fade_out_all(1);
    const float first_half = length(listen(0.5f));
    const float second_half = length(listen(0.45f));
    EXPECT_LT(first_half, full * 1.05f);
    EXPECT_LT(second_half, full * 0.6f);
    EXPECT_GT(second_half, full * 0.05f) << "it fell at once";
    music.play_once(Asset<AudioClip>::named(kShortClip));
    EXPECT_TRUE(falls_silent());
    EXPECT_TRUE(music.is_playing());

    open_source(R"(clip="music/ad" loop="true" play_on_enable="true")");
    EXPECT_GT(length(listen(1)), full * 0.7f);
}

// Music cut off in a few milliseconds as its scene closes is heard as cut off; it rings out into the next scene for a
// moment instead, falling evenly, and is gone soon after.
TEST_F(Audio, WhatAClosingScenePlayedFallsAwayOverAMoment) {
    audio::open_loopback();
    open_source(R"(clip="music/ad" loop="true" play_on_enable="true")");
    const float playing = loudest(left_channel(1));
    ASSERT_GT(playing, kAudible);
    open_source("");
    const std::vector<float> after = left_channel(0.5f);
    const auto stretch = [&](float from, float to) {
        return loudest(std::span(after).subspan(from * audio::kLoopbackRate, (to - from) * audio::kLoopbackRate));
    };
    EXPECT_GT(stretch(0, 0.1f), playing * 0.5f);
    EXPECT_LT(stretch(0.2f, 0.3f), playing * 0.6f);
    EXPECT_GT(stretch(0.2f, 0.3f), kAudible) << "it stopped short";
    EXPECT_LT(stretch(0.45f, 0.5f), kAudible);
}

// Silence that falls within one sample clicks; a sound cut off eases out over a few milliseconds instead.
TEST_F(Audio, ASoundCutOffEasesOutInsteadOfClicking) {
    audio::open_loopback();
    const std::vector<std::pair<const char*, std::function<void(AudioSource&)>>> cuts = {
        {"stopped", [](AudioSource& source) { source.stop(); }},
        {"disabled", [](AudioSource& source) { source.object().set_active(false); }},
        {"muted", [](AudioSource&) { audio::set_muted(true); }},
    };
    constexpr std::size_t kMillisecond = audio::kLoopbackRate / 1000;
    for (const auto& [how, cut] : cuts) {
        SCOPED_TRACE(how);
        AudioSource& source = open_source(R"(clip="props/van_engine" loop="true" play_on_enable="true")");
        const std::vector<float> before = left_channel(0.5f);
        cut(source);
        std::vector<float> after = left_channel(0.1f);
        after.insert(after.begin(), before.back());
        // Against the steady sound, not its onset.
        EXPECT_LE(steepest_step(after), steepest_step(std::span(before).last(100 * kMillisecond)));
        EXPECT_GT(loudest(std::span(after).subspan(2 * kMillisecond, 10 * kMillisecond)), kAudible);
        EXPECT_LT(std::abs(after.back()), 1e-4f);
        audio::set_muted(false);
    }
}

// A loop begins where its end rings on, and a sound brought back part way through begins mid-wave: either would click
// if it began at full volume within one sample.
TEST_F(Audio, ASoundThatStartsOnALoudSampleEasesIn) {
    audio::open_loopback();
    struct Start {
        const char* how;
        // What keeps a playing loop silent first, if anything.
        std::function<void()> hush;
        std::function<void(AudioSource&)> start;
    };
    const Start starts[] = {
        {"a loop from its start", nullptr, [](AudioSource& source) { source.play(); }},
        {"unmuted", [] { audio::set_muted(true); }, [](AudioSource&) { audio::set_muted(false); }},
        {"let go", [&] { audio::set_held(true, named("Ear")); }, [](AudioSource&) { audio::set_held(false); }},
    };
    constexpr std::size_t kMillisecond = audio::kLoopbackRate / 1000;
    for (const auto& [how, hush, start] : starts) {
        SCOPED_TRACE(how);
        AudioSource& source = open_source(R"(clip="music/calm" loop="true")");
        if (hush) {
            source.play();
            listen(0.5f);
            hush();
        }
        ASSERT_TRUE(falls_silent());
        start(source);
        // From the silence before it.
        std::vector<float> heard = left_channel(0.5f);
        heard.insert(heard.begin(), 0);
        const auto onset = std::ranges::find_if(heard, [](float sample) { return sample != 0; });
        ASSERT_NE(onset, heard.end());
        const std::span<const float> first(onset - 1, onset + 2 * kMillisecond);
        const std::span<const float> steady = std::span(heard).last(200 * kMillisecond);
        EXPECT_LT(steepest_step(first), steepest_step(steady) / 4);
    }
}

TEST_F(Audio, PlacedSoundsComeFromTheirSideAndFadeWithDistance) {
    audio::open_loopback();
    const auto heard_from = [&](const std::string& position, float yaw) {
        AudioSource& source = open_source(R"(clip="impacts/blast" spatial="true" max_distance="100")", position);
        named("Ear").set_euler({0, yaw, 0});
        // The blast of the scene before rings out first.
        listen(0.5f);
        source.play();
        return listen(0.3f);
    };
    const Vec2 right = heard_from("5 0 0", 0);
    EXPECT_GT(right.y, 2 * right.x);
    const Vec2 turned_away = heard_from("0 0 5", 90);
    EXPECT_GT(turned_away.x, 2 * turned_away.y);
    const Vec2 far_right = heard_from("40 0 0", 0);
    EXPECT_LT(far_right.y, right.y / 3);
    EXPECT_GT(far_right.y, kAudible);
    // Beyond its range a sound fades no further.
    const Vec2 at_range = heard_from("100 0 0", 0), beyond = heard_from("200 0 0", 0);
    EXPECT_LT(at_range.y, far_right.y * 0.6f);
    EXPECT_GT(beyond.y, kAudible);
    EXPECT_NEAR(beyond.y, at_range.y, at_range.y * 0.05f);
}

TEST_F(Audio, AFloodOfSoundsNeitherClipsNorDrivesOutALoop) {
    audio::open_loopback();
    open(R"(<object name="Ear"><Camera/></object>
            <object name="Engine" position="-5 0 0">
              <AudioSource clip="props/van_engine" volume="0.5" loop="true" play_on_enable="true" spatial="true"/>
            </object>
            <object name="Blasts"><AudioSource/></object>)");
    AudioSource& blasts = *named("Blasts").get<AudioSource>();
    // Copies begun in one frame are heard as one, so the flood comes a few a frame, for more frames than there are
    // voices.
    Vec2 peak;
    for (int frame = 0; frame < 64; ++frame) {
        for (int i = 0; i < 5; ++i) blasts.play_once(Asset<AudioClip>::named(kShortClip));
        const Vec2 heard = listen(1.5f / 60);
        peak = {std::max(peak.x, heard.x), std::max(peak.y, heard.y)};
    }
    EXPECT_GT(peak.x, 0.5f);
    EXPECT_LT(std::max(peak.x, peak.y), 1.001f);

    // The blasts are the same on both sides, so any difference is the engine.
    const std::vector<float> samples = audio::mix(audio::kLoopbackRate / 10);
    float difference = 0;
    for (std::size_t i = 0; i < samples.size(); i += 2)
        difference = std::max(difference, std::abs(samples[i] - samples[i + 1]));
    EXPECT_GT(difference, 1e-3f);
}

// Copies of one clip begun together add up sample for sample. Heard as that many unlike sounds would be, together they
// are the root of their number louder than one, and each of them still plays.
TEST_F(Audio, OneClipBegunOnSeveralSourcesInOneFrameIsHeardOnceAndNoLouderThanUnlikeSounds) {
    audio::open_loopback();
    open(R"(<object name="Ear"><Camera/></object>
            <each i="1; 2; 3"><object name="Source{i}"><AudioSource clip="impacts/blast" volume="0.3"/></object></each>
            <object name="Later"><AudioSource clip="impacts/blast" volume="0.3"/></object>)");
    const auto source = [&](const std::string& name) { return named(name).get<AudioSource>(); };
    source("Source1")->play();
    const float one = listen(0.5f).x;

    source("Source1")->stop();
    EXPECT_TRUE(falls_silent());
    for (const char* name : {"Source1", "Source2", "Source3"}) source(name)->play();
    EXPECT_NEAR(listen(0.5f).x / one, std::sqrt(3.0f), 0.1f);
    for (const char* name : {"Source1", "Source2", "Source3"}) EXPECT_TRUE(source(name)->is_playing()) << name;

    // A frame apart they are two sounds.
    for (const char* name : {"Source1", "Source2", "Source3"}) source(name)->stop();
    EXPECT_TRUE(falls_silent());
    source("Source1")->play();
    run_frames();
    source("Later")->play();
    EXPECT_GT(listen(0.5f).x / one, 1.8f);
}

// Each clip that was heard once would otherwise stay decoded for the rest of the run.
TEST_F(Audio, AShortClipIsDecodedAheadAndStaysSoWhileAVoicePlaysItOrASceneHoldsIt) {
    {
        const Asset<AudioClip> blast = Asset<AudioClip>::named(kShortClip);
        const std::unique_ptr<audio::Mixer> mixer = audio::Mixer::open_loopback(audio::kLoopbackRate);
        ASSERT_TRUE(mixer);
        const auto heard = [&] { return loudest(mixer->render(audio::kLoopbackRate / 10)) > kAudible; };
        auto first = std::make_unique<audio::Voice>(*mixer, *blast, 0, audio::Voice::Controls{});
        const audio::Voice second(*mixer, *blast, 0, audio::Voice::Controls{});
        EXPECT_EQ(mixer->decoded_count(), 1u);
        first.reset();
        mixer->forget_unheard();
        EXPECT_EQ(mixer->decoded_count(), 1u);
        EXPECT_TRUE(heard());
    }

    // Loaded as the scene is built, it is decoded before anything plays it.
    audio::open_loopback();
    AudioSource* source = &open_source(R"(clip="impacts/metal")");
    EXPECT_EQ(audio::decoded_clips(), 1u);
    source->play();
    EXPECT_TRUE(hears(0.2f));
    listen(source->clip->length());

    source = &open_source(R"(clip="impacts/metal")");
    EXPECT_EQ(audio::decoded_clips(), 1u);
    source->play();
    EXPECT_TRUE(hears(0.2f));
    listen(source->clip->length());

    open_source(R"(clip="impacts/wood")");
    EXPECT_EQ(audio::decoded_clips(), 1u);
    EXPECT_FALSE(hears(0.2f));
    named("Source").get<AudioSource>()->play();
    EXPECT_TRUE(hears(0.2f));
}

TEST_F(Audio, PiecesReadAheadAreThoseOfPlainReadsThroughTheEndAndBackFromTheStart) {
    const std::string path = Asset<AudioClip>::named(kLongClip)->path();
    constexpr float kPiece = 0.25f;
    audio::Decoder plain(path);
    audio::ReaderAhead ahead(path, kPiece);
    plain.seek(1);
    ahead.seek(1);
    int pieces = 0;
    for (bool ended = false; !ended; ++pieces) {
        const std::vector<std::int16_t> expected = plain.read(kPiece);
        ASSERT_EQ(ahead.read(), expected) << "piece " << pieces;
        ended = expected.empty();
    }
    EXPECT_GT(pieces, 4);
    EXPECT_TRUE(ahead.read().empty());
    // Sought again while a piece is pending, and left with one pending.
    plain.seek(0);
    ahead.seek(0);
    for (int piece = 0; piece < 3; ++piece) EXPECT_EQ(ahead.read(), plain.read(kPiece));
    ahead.seek(0.5f);
    plain.seek(0.5f);
    EXPECT_EQ(ahead.read(), plain.read(kPiece));
}

TEST_F(Audio, AMissingOrBrokenFileIsAFault) {
    write_asset("sounds/broken.ogg", "OggS and nothing else");
    EXPECT_THROW(Asset<AudioClip>::named("broken"), Fault);
    EXPECT_THROW(Asset<AudioClip>::named("missing"), Fault);
}

}  // namespace
}  // namespace holdover
