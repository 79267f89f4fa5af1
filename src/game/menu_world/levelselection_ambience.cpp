/*
 * Keeps the map's backdrop alive with dotted lines, a bar and two helicopters that cross the
 * screen again and again. Each mover starts its sweeps and then queues the next run by timer, so
 * the chains go on until stop_ambience cancels them. start_ambience puts the objects back at the
 * places recorded in wanderer_homes_ before it sets the chains going. A run must be queued later
 * than the return of the sweep before it.
 */
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/page_kit.h"

namespace holdover {
namespace {

constexpr float kCrossingSeconds = 8;
// Off screen: to either side, and below where a level line waits.
constexpr float kAside = 10;
constexpr float kBelow = -15;

// Crosses the screen at even speed, rests out of sight and jumps back.
void sweep(ObjectRef wanderer, tween::Axes across, tween::Axes back, float seconds, float rest) {
    // The two moves are queued together, and the return waits for the crossing and the rest: a
    // line crosses in 8 seconds and jumps back at 8.15.
    across.time = seconds;
    across.ease = Ease::Linear;
    back.time = kSnap;
    back.delay = seconds + rest;
    across.local = back.local = true;
    tween::move(wanderer, across);
    tween::move(wanderer, back);
}

void sweep_line(ObjectRef line, tween::Axes across, tween::Axes back) {
    sweep(line, across, back, kCrossingSeconds, 0.15f);
}

// The sign of from_x picks the side it starts from; it leaves on the opposite side at a random
// height.
void fly(ObjectRef helicopter, float from_x, int from_y) {
    helicopter->set_local_position({from_x, from_y, helicopter->local_position().z});
    const auto to_y = static_cast<float>(random::between(-5, 4));
    // The return names x alone, since the next flight sets a new height anyway.
    sweep(helicopter, {.x = -from_x, .y = to_y}, {.x = from_x}, kCrossingSeconds, 0.5f);
    // Its first child is the aircraft, which points the way it flies.
    const float heading = yaw_of({-2 * from_x, 0, to_y - from_y});
    // The climb was passed as the z of the direction, so the yaw covers both axes of the flight.
    // From (10, -6) to (-10, 2) the direction is (-20, 0, 8).
    helicopter->children().at(0)->set_local_euler({0, heading, 0});
}

}  // namespace

void Levelselection::describe_ambience(Fields& f) {
    f("Levelbarobj", Levelbarobj);
    f("Leveldotlinces", Leveldotlinces);
    f("Leveldot2", Leveldot2);
    f("Leveldotlincesvertical", Leveldotlincesvertical);
    f("LeveldotV2", LeveldotV2);
    f("Helicopter1", Helicopter1);
    f("Helicopter2", Helicopter2);
}

// The order matters: it must stay the same between on_create and start_ambience, which match
// objects to homes by position.
std::vector<ObjectRef> Levelselection::wanderers() const {
    return {Levelbarobj, Leveldotlinces, Leveldot2, Leveldotlincesvertical, LeveldotV2, Helicopter1, Helicopter2};
}

void Levelselection::start_ambience() {
    // Showing the map twice would otherwise leave two chains of timers running for the same
    // objects.
    stop_ambience();
    for (auto home = wanderer_homes_.begin(); const ObjectRef& wanderer : wanderers()) {
        // A sweep that was stopped midway leaves its object anywhere on its path.
        wanderer->set_local_position(*home++);
        wanderer->set_active(true);
    }
    Cloudsimg->set_active(true);
    Moveline();
    // The bar and the second helicopter start late, so that the movers do not all set off
    // together.
    after(5, &Levelselection::Movebar);
    Movehelicopter1();
    after(7, &Levelselection::Movehelicopter2);
}

void Levelselection::stop_ambience() {
    cancel(&Levelselection::Movebar, &Levelselection::Moveline, &Levelselection::MovelineVertical,
           &Levelselection::Movehelicopter1, &Levelselection::Movehelicopter2);
    for (const ObjectRef& wanderer : wanderers()) {
        // Drops the waiting return of a sweep as well as the crossing.
        tween::stop(wanderer);
        wanderer->set_active(false);
    }
    Cloudsimg->set_active(false);
}

// The dotted lines run as a relay: one pair travels while the other waits at its start.
void Levelselection::Moveline() {
    sweep_line(Leveldotlinces, {.y = kBelow}, {.y = 0});
    sweep_line(Leveldotlincesvertical, {.x = kAside}, {.x = -kAside});
    // The pair is back at its start after 8.15 seconds and the other sets off at 8.25, so each
    // pair travels once in 16.5 seconds.
    after(kCrossingSeconds + 0.25f, &Levelselection::MovelineVertical);
}

void Levelselection::MovelineVertical() {
    // Runs opposite to the first pair: this line rises from below while its partner crosses from
    // right to left.
    sweep_line(Leveldot2, {.y = 0}, {.y = kBelow});
    sweep_line(LeveldotV2, {.x = -kAside}, {.x = kAside});
    after(kCrossingSeconds + 0.25f, &Levelselection::Moveline);
}

void Levelselection::Movebar() {
    sweep(Levelbarobj, {.x = -2 * kAside}, {.x = 0}, 5, 0.5f);
    // The bar is back after 5.5 seconds, well before the next run.
    after(random::between(10, 11), &Levelselection::Movebar);
}

void Levelselection::Movehelicopter1() {
    fly(Helicopter1, kAside, random::between(-8, -4));
    // A flight with its return takes 8.5 seconds, so even the shortest wait leaves a pause.
    after(random::between(12, 15), &Levelselection::Movehelicopter1);
}

void Levelselection::Movehelicopter2() {
    fly(Helicopter2, -kAside, random::between(3, 8));
    after(random::between(12, 15), &Levelselection::Movehelicopter2);
}

}  // namespace holdover
