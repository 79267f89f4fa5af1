/*
 * Builds functions of time as closures that hold copies of their inputs, so a product outlives the
 * curves it was made from. Chance enters only while a curve is being made: `wander` draws its
 * values at once from the generator that `between` advances, and the finished curve is repeatable.
 * The order in which random curves and sounds are made therefore decides what each one gets.
 */
#include "dsp/curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace synth {
namespace {

constexpr double sixty_db = 6.908;  // ln(1000)

std::mt19937 chance;

double smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

}  // namespace

void restart_chance(std::uint32_t seed) {
    chance.seed(seed);
}

// Scaled by hand because the standard distributions differ between libraries.
double between(double low, double high) {
    return low + (high - low) * double(chance()) / (double(std::mt19937::max()) + 1);
}

Curve::Curve(double constant) : function_([constant](double) { return constant; }) {}

Curve::Curve(std::vector<Point> points)
    : function_([points = std::move(points)](double time) {
          // Finds the first point strictly later than `time`, so the division below is never by
          // zero and two points at one time make a jump. There must be at least one point. Between
          // {0, 0} and {2, 10}, time 0.5 gives 2.5.
          const auto next = std::ranges::upper_bound(points, time, {}, &Point::time);
          if (next == points.begin()) return next->value;
          const Point last = *std::prev(next);
          if (next == points.end()) return last.value;
          return std::lerp(last.value, next->value, (time - last.time) / (next->time - last.time));
      }) {}

Curve operator*(Curve a, Curve b) {
    return [=](double t) { return a(t) * b(t); };
}

Curve decay(double length, double attack) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-sixty_db * (t - attack) / (length - attack)); };
}

Curve swell(double peak, double length) {
    // `smooth` clamps its argument, so past `length` this is 0 and not a fractional power of a
    // negative number.
    return [=](double t) { return std::pow(smooth(t < peak ? t / peak : (length - t) / (length - peak)), 1.5); };
}

Curve sustain(double attack, double held, double release) {
    return [=](double t) { return smooth(t / attack) * (t < held ? 1 : std::exp(-sixty_db * (t - held) / release)); };
}

Curve glide(double from, double to, double time) {
    return [=](double t) { return to + (from - to) * std::exp(-t / time); };
}

Curve wobble(double depth, double hz) {
    return [=](double t) { return 1 + depth * std::sin(two_pi * hz * t); };
}

Curve wander(double low, double high, double hz) {
    // The turns are used in a circle, so the drift repeats after 251 / `hz` seconds, about 19 at
    // 13 Hz.
    std::array<double, 251> turns;
    for (double& turn : turns) turn = between(low, high);
    return [=](double t) {
        const auto index = std::size_t(t * hz);
        return std::lerp(turns[index % turns.size()], turns[(index + 1) % turns.size()], smooth(t * hz - index));
    };
}

}  // namespace synth
