/*
 * Composes the looping background of each place from continuous beds and scattered events. The
 * small functions build raw material: wind, rustle and insects return makers that a bed calls with
 * the length it needs, while the others return finished sounds for events. Each place fills a
 * Soundscape, then calls loop once, which adds reverberation to the events and folds everything
 * into one seamless length. Calls within a place can be read as its mixing sheet.
 */
#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

// A place: steady beds of noise, and things that happen in the distance. Levels are in dB against each other.
class Soundscape {
public:
    // Made afresh for each ear, which spreads it all around.
    void bed(double db, const std::function<Sound(double seconds)>& make) {
        // The maker is asked for 24.5 s, and the extra 2.5 s are crossfaded so that the bed's end
        // runs into its beginning. A maker must fill the time it is given, or the join would be
        // heard.
        const Stereo sides{make(length + overlap).crossfaded(length), make(length + overlap).crossfaded(length)};
        beds_.add(sides, from_db(db - loudness(sides, length)));
    }

    void event(double db, double at, double pan, const Sound& sound) {
        // Measured over 0.3 s and not the whole loop, so that a short cry and a long rumble at the
        // same level stand out equally.
        events_.add(sound, at, from_db(db - loudness(sound, 0.3)), pan);
    }

    // Events spread unevenly over the loop, from all directions.
    void events(double db, int count, const std::function<Sound()>& make) {
        for (int i = 0; i < count; ++i) {
            const double level = db + between(-6, 0);
            // Each event has its own slot and starts within the first 0.8 of it. With 2 events the
            // slots are 11 s long, so the second starts between 11 and 19.8 s.
            const double at = (i + between(0, 0.8)) * length / count;
            const double pan = between(-0.85, 0.85);
            // The sound is made anew for each event, so a maker that draws its own pitch gives a
            // different one each time.
            event(level, at, pan, make());
        }
    }

    Stereo loop(const Space& space) const {
        // Reverberation comes before the wrapping, so that an echo running past 22 s returns at
        // the start of the loop. Only the events get it; the beds are continuous already.
        const Stereo far = reverb(events_, space, 0.8);
        Stereo all = beds_;
        all.add({far.left.wrapped(length), far.right.wrapped(length)});
        return all;
    }

private:
    static constexpr double length = 22, overlap = 2.5;
    Stereo beds_, events_;
};

// Gusts are louder and higher at once; a high `q` makes the wind howl.
auto wind(double hz, double q) {
    return [=](double seconds) {
        // One curve drives both pitch and loudness. It ranges from about 0.51 to 1.4, which moves
        // a wind at 420 Hz between about 213 and 590 Hz; squaring it deepens the swings in level.
        // It is made inside the lambda, so each ear has its own gusts.
        const Curve gust = wander(0.55, 1.3, 0.4) * wander(0.92, 1.08, 2.3);
        return pink_noise(seconds).bandpass(gust * hz, q).lowpass(5 * hz).shaped(gust * gust);
    };
}

// Sand, snow or leaves, stirred by the gusts.
auto rustle(double hz) {
    return [=](double seconds) {
        const Curve gust = wander(0.25, 1, 0.5);
        // The slow gust sets the overall level, and the quick wander breaks the hiss into grains.
        return white_noise(seconds).bandpass(hz, 0.9).lowpass(2 * hz).shaped(gust * gust * wander(0.6, 1, 30));
    };
}

auto insects(double hz, double chirr_hz, double phrase_hz) {
    return [=](double seconds) {
        const Curve phrase = wander(0.2, 1, phrase_hz);
        // Two narrow filters in a row squeeze the noise into something close to a tone. The wobble
        // chops it into chirrs, and the squared phrase, from 0.04 to 1, makes the insects fall
        // nearly silent between calls.
        return white_noise(seconds).bandpass(hz, 18).bandpass(hz, 6).shaped(wobble(0.9, chirr_hz) * phrase * phrase);
    };
}

Sound far_roar(double seconds) {
    return pink_noise(seconds).lowpass(230).shaped(wander(0.7, 1, 0.5));
}

Sound wave() {
    const auto bubble = [] {
        const double hz = between(350, 1300);
        // Each bubble chirps upwards by a factor of 1.6 in 70 ms, as a bubble does when it closes.
        return sine(0.07, {{0, hz}, {0.07, 1.6 * hz}}).shaped(decay(0.07, 0.004));
    };
    // The filter opens widest at 0.9 s, just when the swell peaks, so the wave is brightest as it
    // breaks.
    const Sound wash =
        pink_noise(3).lowpass({{0, 300}, {0.9, 1900}, {3, 600}}).shaped(swell(0.9, 3) * wander(0.6, 1, 9));
    // The bubbles begin at 0.6 s, shortly before the break, and fizz on into the backwash.
    return mix({{wash}, {scatter(26, 1.6, bubble), 0.25, 0.6}});
}

// A harsh bird's cry that leaps to its pitch and sags.
Sound cry(double hz, double seconds, double rasp) {
    // For a cry at 1000 Hz lasting 1 s, the pitch leaps from 700 to 1000 Hz in 0.15 s, then sags
    // to 720. The fast wander roughens it by `rasp` either way.
    const Curve pitch =
        Curve{{0, 0.7 * hz}, {0.15 * seconds, hz}, {seconds, 0.72 * hz}} * wander(1 - rasp, 1 + rasp, 400);
    return saw(seconds, pitch).bandpass(1500 + 0.4 * hz, 2).lowpass(4000).shaped(swell(0.2 * seconds, seconds));
}

Sound gulls() {
    const double hz = between(1050, 1350);
    // Truncation gives 3 to 5 cries, each 3% lower and 15% quieter than the one before, relative
    // to the first. More than 6 would turn the scale negative. The pitch is drawn once, so it
    // remains one bird.
    return series(int(between(3, 6)), 0.34,
                  [=](int i) { return cry(hz * (1 - 0.03 * i), 0.3, 0.02).scaled(1 - 0.15 * i); });
}

Sound crows() {
    return series(3, 0.48, [](int) { return cry(between(480, 520), 0.32, 0.16); });
}

Sound songbird() {
    // These are drawn once for the whole song, so that its notes form a repeated phrase. A sweep
    // below 1 makes them fall, above 1 rise.
    const double hz = between(1900, 3600), sweep = between(0.65, 1.45), note = between(0.06, 0.17);
    // Notes start 1.4 note lengths apart, which leaves a gap of 0.4 between them.
    return series(int(between(3, 9)), 1.4 * note, [=](int i) {
        const Curve pitch = Curve{{0, hz}, {note, hz * sweep}} * wobble(0.02, 55) * (1 - 0.02 * i);
        return sine(note, pitch).shaped(swell(0.3 * note, note));
    });
}

Sound frog() {
    const double hz = between(420, 700);
    // Eight knocks 21 ms apart run together into a croak, and the swell over them shapes it as one
    // sound. Two croaks make a call.
    return series(2, 0.3,
                  [=](int) { return series(8, 0.021, [=](int) { return knock(hz, 0.03); }).shaped(swell(0.1, 0.2)); });
}

Sound horn_blast(double hz, double seconds) {
    // The second reed is a major third above the first. Both are rendered 0.4 s longer than the
    // blast to cover its release.
    const Sound reeds = mix({{saw(seconds + 0.4, hz)}, {saw(seconds + 0.4, 1.26 * hz), 0.7}});
    return reeds.lowpass(3.5 * hz).shaped(sustain(seconds / 6, seconds, 0.4));
}

Sound passing_car() {
    // The pitch drops mostly between 2 and 3 s, around the loudest moment at 2.4 s, which is the
    // Doppler shift of a car going by.
    const Sound engine = saw(5, {{0, 78}, {2, 76}, {3, 64}, {5, 62}}).lowpass(300).shaped(swell(2.4, 5));
    return mix({{whoosh(between(700, 1100), 2.4, 5)}, {engine, 0.25}});
}

Sound flapping_canvas() {
    return scatter(12, 1.4, [] { return cloth(0.1).lowpass(900); });
}

Stereo shipyard() {
    Soundscape place;
    place.bed(-3, wind(420, 0.7));
    place.bed(-6, far_roar);
    place.events(3, 9, wave);
    place.events(-1, 3, gulls);
    place.events(1, 3, [] { return clang(between(150, 330), 1.4).lowpass(1600); });
    place.events(-1, 2, [] { return creak({{0, 30}, {1.5, 65}}, 1.5); });
    place.event(1, 12, -0.5, horn_blast(98, 2.2));
    return place.loop(valley);
}

Stereo desert() {
    Soundscape place;
    place.bed(0, wind(520, 1.3));
    place.bed(-8, rustle(3800));
    place.bed(-17, insects(5200, 46, 0.3));
    place.events(2, 3, flapping_canvas);
    place.events(-1, 2, [] { return creak({{0, 110}, {0.8, 70}}, 0.8); });
    place.event(2, 7, 0.6, cry(2500, 1.2, 0.04));
    place.event(-3, 16, -0.7, scatter(5, 2, [] { return clang(720, 0.6); }));
    return place.loop(yard);
}

Stereo snow() {
    Soundscape place;
    place.bed(-2, wind(330, 0.9));
    // The high `q` of this wind and the next turns them into whistles above the broad one.
    place.bed(-2, wind(640, 11));
    place.bed(-10, wind(1250, 18));
    place.bed(-11, rustle(5200));
    place.events(-1, 3, [] { return creak({{0, 22}, {1.2, 48}}, 1.2); });
    place.events(-1, 2, flapping_canvas);
    place.event(3, 9, 0.55, crows());
    return place.loop(valley);
}

Stereo jungle() {
    // Each coo starts 25 Hz below the last, at 690, 665, 640 and 615 Hz, and all settle towards
    // 600.
    const auto coo = [](int i) { return sine(0.34, glide(690 - 25 * i, 600, 0.2)).shaped(swell(0.08, 0.34)); };
    Soundscape place;
    place.bed(-4, wind(380, 0.6));
    place.bed(-7, rustle(2200));
    place.bed(-6, insects(4300, 31, 0.35));
    place.bed(-10, insects(6400, 73, 0.22));
    place.events(2, 13, songbird);
    place.events(-3, 7, frog);
    place.events(-1, 2, [&] { return series(4, 0.42, coo); });
    place.event(0, 14, -0.6, series(2, 0.4, [](int) { return cry(900, 0.35, 0.12); }));
    return place.loop(yard);
}

Stereo city() {
    // The pitch swings about 760 Hz once in some 2.8 s, so the siren wails two and a half times as
    // it comes and goes.
    const Sound siren = square(7, 760 * wobble(0.22, 0.36)).lowpass(1300).shaped(swell(3, 7));
    Soundscape place;
    place.bed(-1, far_roar);
    place.bed(-5, wind(750, 0.5));
    place.bed(-20, insects(4600, 24, 2.5));
    place.events(4, 5, passing_car);
    place.event(-1, 9, 0.6, siren);
    // A short toot of 0.12 s, then a longer one of 0.37 s.
    place.event(0, 3.5, -0.7, series(2, 0.3, [](int i) { return horn_blast(392, 0.12 + 0.25 * i); }));
    place.event(-1, 18, -0.3, series(3, 0.42, [](int) { return grunt(330, 0.15).lowpass(1800); }));
    return place.loop(valley);
}

Stereo mountain() {
    Soundscape place;
    place.bed(0, wind(300, 0.7));
    place.bed(-6, wind(880, 4));
    place.bed(-7, rustle(1900));
    place.event(2, 4, -0.5, cry(2300, 1.3, 0.03));
    // A second bird answers 2 s after the first, lower and 8 dB quieter, so it seems farther off.
    place.event(-6, 6, -0.3, cry(2150, 1.0, 0.03));
    place.event(-5, 11, 0.7, debris(900, 26, 2));
    place.event(2, 15, 0.2, rumble(380, 6).shaped(sustain(0.7, 6, 1)));
    place.events(-9, 3, songbird);
    return place.loop(valley);
}

}  // namespace

// All the places share one loudness, so moving between them does not change the background level.
// They are marked as loops because Soundscape::loop has already joined their ends.
Recipes ambience_recipes() {
    return {
        {"shipyard", -33, shipyard, Playback::Loop}, {"desert", -33, desert, Playback::Loop},
        {"snow", -33, snow, Playback::Loop},         {"jungle", -33, jungle, Playback::Loop},
        {"city", -33, city, Playback::Loop},         {"mountain", -33, mountain, Playback::Loop},
    };
}

}  // namespace synth
