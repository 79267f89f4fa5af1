/*
 * Builds the sounds of firing, reloading and handling guns by layering noise, tones and foley, and
 * offers them as a table of functions. A shot runs from a Calibre through muzzle_blast() to
 * shot(), which adds reflections and a rolling tail; enemy fire starts from the same blast and
 * ends in distant(). Reloads and other handling noises are mixed by handling(), which sets them in
 * one small room. In a layer the level comes before the start time, but Sound::add() takes the
 * time first, so the pairs can't be copied from one form to the other.
 */
#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

// Only shot() reads `tail`; muzzle_blast() uses the other fields. The presets below depend on the
// field order, and since each field is a double, a field inserted in the middle would silently
// shift their values.
struct Calibre {
    double punch_hz;   // the pressure wave
    double bark_hz;    // the resonance that gives the gun its voice
    double body;       // seconds for which the muzzle blast lasts
    double crack;      // level of the supersonic snap
    double tail;       // seconds for which the report rolls away
    double action_hz;  // the self-loading mechanism, or 0 for none
};

constexpr Calibre light_rifle{88, 1050, 0.2, 0.9, 0.9, 1700};
constexpr Calibre heavy_rifle{64, 620, 0.3, 0.7, 1.2, 1150};
constexpr Calibre burst_rifle{104, 1450, 0.15, 1.0, 0.75, 2200};
constexpr Calibre light_sniper{62, 850, 0.4, 1.3, 2.0, 0};
constexpr Calibre heavy_sniper{46, 480, 0.62, 1.2, 2.8, 0};
constexpr Calibre shotgun{54, 360, 0.52, 0.5, 1.5, 0};
constexpr Calibre enemy_rifle{96, 740, 0.17, 0.5, 0.9, 0};

Sound muzzle_blast(const Calibre& gun) {
    // The filter closes in step with the length of the blast: a body of 0.2 gives a glide time of
    // 0.04, one of 0.62 gives 0.124.
    const Sound gas = pink_noise(gun.body).lowpass(glide(12000, 900, gun.body / 5)).highpass(110);
    const Sound blast = mix({{white_noise(0.03).highpass(2200).shaped(decay(0.03, 0.0001)), 0.7 * gun.crack},
                             {gas.shaped(decay(gun.body)), 1.2},
                             {burst(gun.bark_hz, gun.body, 2.2), 1.1, 0.001},
                             {thump(gun.punch_hz, gun.body), 0.45, 0.002}});
    Sound result = blast.saturated(3.5).lowpass(11000);
    // The mechanism joins after the saturation and the low-pass, so neither touches it. It starts
    // at 0.045 s with a level of 0.17.
    if (gun.action_hz > 0) result.add(clack(gun.action_hz), 0.045, 0.17);
    return result;
}

Sound shot(const Calibre& gun) {
    const Sound blast = muzzle_blast(gun);
    const Sound slap = reverb(blast.bandpass(700, 0.6), yard, 1.2);
    // The reflections scale with the tail: at 0.9 they arrive after 0.144 and 0.297 s, at 2.8
    // after 0.448 and 0.924 s. The later one is quieter and duller.
    return mix({{reverb(blast, {0.7 * gun.tail, 1.2, 3800}, 0.2)},
                {rumble(2400, gun.tail), 0.2, 0.02},
                {slap, 0.07, 0.16 * gun.tail},
                {slap.lowpass(900), 0.025, 0.33 * gun.tail}});
}

// Distance takes the edge and the weight off, so that incoming fire is never mistaken for the player's own.
Sound distant(const Sound& sound, const Space& space) {
    return reverb(echo(sound.highpass(140).lowpass(3400), 0.17, 0.2, 1600), space, 0.4);
}

Sound enemy_burst() {
    // Each round gets its own speed and level, so that the nine don't sound like one sample
    // repeated. They use the bare blast, and the series as a whole then gets a single echo and
    // reverb.
    const auto round = [](int) { return muzzle_blast(enemy_rifle).sped(between(0.96, 1.04)).shaped(between(0.8, 1)); };
    return distant(series(9, 0.108, round), yard);
}

Sound launcher() {
    const Sound motor = pink_noise(1.7).bandpass(glide(3000, 500, 0.5), 0.9).shaped(wander(0.45, 1, 70));
    // This calibre exists only for the launcher. Its tail of 0 has no effect, because
    // muzzle_blast() never reads it; the roll comes from the rumble layer.
    return reverb(mix({{muzzle_blast({48, 260, 0.45, 0.3, 0, 0})},
                       {knock(150, 0.3), 0.4},
                       {motor.shaped(decay(1.7, 0.1)).saturated(2), 0.6, 0.03},
                       {rumble(900, 1.8), 0.3}}),
                  yard, 0.25);
}

Sound silenced() {
    const Sound puff = white_noise(0.16).bandpass(glide(4200, 800, 0.025), 1.3).shaped(decay(0.16, 0.002));
    const Sound dry =
        mix({{puff}, {thump(125, 0.1), 0.55}, {burst(480, 0.09, 3), 0.6}, {clack(1600), 0.35, 0.04}}).saturated(2);
    return reverb(dry, yard, 0.08);
}

// Handling noises are heard from arm's length.
Sound handling(std::initializer_list<Layer> layers) {
    return reverb(mix(layers), small_room, 0.18);
}

Sound casing() {
    return echo(modal(3900, 0.16, {{1, 1, 1}, {1.47, 0.6, 0.8}, {2.3, 0.4, 0.5}}), 0.085, 0.4, 9000);
}

// A bolt or a pump, pulled back and driven home.
Sound cycle(double hz) {
    // Pitch tells the two strokes apart: the scrape rises on the way back and falls on the way
    // home. With 1150 Hz the stops sound at 1437.5 and 977.5 Hz, the second lower and louder.
    return mix({{scrape(hz, 1.8 * hz, 0.11), 0.3},
                {clack(1.25 * hz), 0.7, 0.09},
                {scrape(1.9 * hz, hz, 0.1), 0.3, 0.18},
                {clack(0.85 * hz), 1, 0.26}});
}

Sound bolt() {
    return handling({{latch(1700), 0.6}, {cycle(1150), 1, 0.1}, {latch(1250), 0.7, 0.52}, {casing(), 0.12, 0.62}});
}

Sound magazine_change(double hz) {
    // Returned without a room, because its callers wrap it in handling(). The old magazine is out
    // by 0.21 s, cloth covers the gap, and the new one seats at 0.7 s.
    return mix({{latch(2 * hz), 0.6},
                {scrape(1.6 * hz, 0.9 * hz, 0.17), 0.3, 0.04},
                {cloth(0.45), 0.2, 0.18},
                {rattle(0.15), 0.1, 0.35},
                {scrape(hz, 1.5 * hz, 0.12), 0.3, 0.6},
                {clack(0.7 * hz), 1, 0.7},
                {thump(120, 0.12), 0.4, 0.71}});
}

Sound reload_shotgun() {
    const auto shell = [](int) {
        return mix(
            {{scrape(900, 1500, 0.09), 0.3}, {knock(between(400, 460), 0.09), 0.8, 0.08}, {latch(1900), 0.6, 0.1}});
    };
    // The shells start at 0, 0.31 and 0.62 s, so the pump at 1.02 s follows the last of them.
    // Changing the count or the spacing means moving the pump too.
    return handling({{series(3, 0.31, shell), 0.7}, {cloth(0.9), 0.1}, {cycle(760), 1, 1.02}});
}

Sound reload_launcher() {
    const Sound tube = modal(185, 0.5, {{1, 1, 1}, {2, 0.6, 0.8}, {3, 0.5, 0.6}, {5, 0.2, 0.4}});
    return handling({{cloth(0.4), 0.25},
                     {clang(520, 0.3), 0.45, 0.25},
                     {scrape(420, 900, 0.55), 0.4, 0.32},
                     {tube, 0.6, 0.86},
                     {clack(560), 1, 0.85},
                     {latch(1400), 0.7, 1.2}});
}

Sound draw() {
    return handling(
        {{cloth(0.32), 0.45}, {rattle(0.2), 0.2, 0.06}, {knock(260, 0.1), 0.5, 0.24}, {clack(1200), 1, 0.3}});
}

Sound swap_guns() {
    return handling({{latch(1500), 0.45},
                     {whoosh(900, 0.14, 0.36), 0.45},
                     {cloth(0.45), 0.35},
                     {rattle(0.3), 0.2, 0.1},
                     {clack(850), 1, 0.42}});
}

Sound zoom() {
    // Five clicks climb from 2400 to 3400 Hz in steps of 250, the last starting at 0.132 s in the
    // mix, before the closing knock at 0.18 s.
    const Sound ring = series(5, 0.028, [](int i) { return burst(2400 + 250 * i, 0.016, 4); });
    return handling({{whoosh(1300, 0.12, 0.26), 0.6}, {ring, 0.55, 0.02}, {knock(700, 0.06), 0.7, 0.18}});
}

}  // namespace

Recipes gun_recipes() {
    // The entries hold functions, not finished sounds, so building the table synthesizes nothing.
    return {
        {"rifle_light", -12, [] { return shot(light_rifle); }},
        {"rifle_heavy", -12, [] { return shot(heavy_rifle); }},
        {"rifle_burst", -13, [] { return shot(burst_rifle); }},
        {"sniper_light", -10.5, [] { return shot(light_sniper); }},
        {"sniper_heavy", -10, [] { return shot(heavy_sniper); }},
        {"shotgun", -10, [] { return shot(shotgun); }},
        {"launcher", -11, launcher},
        {"silenced", -19, silenced},
        {"enemy_rifle", -18, [] { return distant(shot(enemy_rifle), yard); }},
        {"enemy_burst", -17, enemy_burst},
        {"bolt", -22, bolt},
        {"reload_rifle", -21,
         [] {
             return handling({{magazine_change(1100)}, {cycle(1350), 1, 0.98}});
         }},
        {"reload_sniper", -21,
         [] {
             return handling({{magazine_change(850)}, {bolt(), 1, 0.98}});
         }},
        {"reload_shotgun", -21, reload_shotgun},
        {"reload_launcher", -21, reload_launcher},
        {"empty", -24,
         [] {
             return handling({{latch(2900), 0.35}, {latch(1650), 1, 0.035}, {knock(520, 0.05), 0.4, 0.044}});
         }},
        {"draw", -24, draw},
        {"mode_switch", -25,
         [] {
             return handling({{latch(2500), 0.6}, {clack(1500), 1, 0.07}});
         }},
        {"swap", -23, swap_guns},
        {"zoom", -26, zoom},
    };
}

}  // namespace synth
