/*
 * Turns even progress into the share of the way covered, and reads an ease by its name in content.
 * Each family is written once, as its In curve, from which eased derives Out and InOut by
 * mirroring. Both eased and read_field rely on the order of the Ease enumeration, so it, Family
 * and the list of names must change together.
 */
#include "engine/tween/ease.h"

#include "engine/scene/fields.h"

namespace holdover {
namespace {

// The families in the order of the enumeration; each has an In, an Out and an InOut.
enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Bounce, Elastic };

float bounce_out(float t) {
    // 7.5625 is 2.75 squared, so the arcs meet at 1: the second starts at 0.25 + 0.75 and dips to
    // 0.75 at its centre.
    const auto arc = [t](float centre, float floor) { return 7.5625f * (t - centre) * (t - centre) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float ease_in(Family family, float t) {
    constexpr float kOvershoot = 1.70158f;
    switch (family) {
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        // Backs off below 0 first: at t = 0.5 it gives about -0.088.
        case Family::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Family::Bounce: return 1 - bounce_out(1 - t);
        case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
    }
    return t;
}

// A damped oscillation about the goal.
float spring(float t) {
    return 1 - (1 - t) * std::exp(-3.5f * t) * std::cos(3 * kPi * t * t);
}

}  // namespace

float eased(Ease ease, float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;
    if (ease == Ease::Spring) return spring(progress);

    // InOutCubic has index 5: 5 / 3 = 1 picks Cubic, and the remainder 2 picks InOut.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return ease_in(family, progress);
    if (index % 3 == 1) return 1 - ease_in(family, 1 - progress);
    // Each half runs the In curve at double speed and half height, the second mirrored, so they
    // meet at 0.5. InOutQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return progress < 0.5f ? ease_in(family, 2 * progress) / 2 : 1 - ease_in(family, 2 - 2 * progress) / 2;
}

void read_field(const FieldText& from, Ease& to) {
    to = static_cast<Ease>(
        from.choice({"Linear",      "Spring",    "InQuad",     "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",
                     "InOutCubic",  "InQuart",   "OutQuart",   "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint",
                     "InSine",      "OutSine",   "InOutSine",  "InExpo",      "OutExpo",   "InOutExpo", "InCirc",
                     "OutCirc",     "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InBounce",  "OutBounce",
                     "InOutBounce", "InElastic", "OutElastic", "InOutElastic"}));
}

}  // namespace holdover
