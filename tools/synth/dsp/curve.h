#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace synth {

inline constexpr double two_pi = 2 * std::numbers::pi;

// All chance comes from one sequence, restarted for each recipe so that recipes never affect each other.
void restart_chance(std::uint32_t seed);
double between(double low, double high);

// A value that changes over time, in seconds: a pitch, a cutoff or an envelope.
class Curve {
public:
    struct Point {
        double time, value;
    };

    Curve(double constant);
    // Straight lines through points in order of time, level before the first and after the last.
    Curve(std::vector<Point> points);
    Curve(std::initializer_list<Point> points) : Curve(std::vector(points)) {}
    template <std::invocable<double> Function>
    requires(!std::same_as<Function, Curve>) Curve(Function function) : function_(std::move(function)) {}

    double operator()(double time) const { return function_(time); }

private:
    std::function<double(double)> function_;
};

Curve operator*(Curve a, Curve b);

// Rises to 1 within `attack` and has fallen by 60 dB at `length`.
Curve decay(double length, double attack = 0.0005);
// A smooth hump from 0 through 1 at `peak` to 0 at `length`.
Curve swell(double peak, double length);
// A held note: rises, stays until `held`, then dies away within `release`.
Curve sustain(double attack, double held, double release);
// Settles exponentially from one value on another, two thirds of the way after `time`.
Curve glide(double from, double to, double time);
// Swings regularly about 1.
Curve wobble(double depth, double hz);
// Drifts smoothly between two bounds, turning about `hz` times a second.
Curve wander(double low, double high, double hz);

}  // namespace synth
