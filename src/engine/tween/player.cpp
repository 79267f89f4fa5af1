// Runs the tweens: delays, take-overs, loops and completion.

#include "engine/core/fault.h"
#include "engine/core/fetch.h"
#include "engine/core/game_time.h"
#include "engine/systems.h"
#include "engine/tween/track.h"

namespace holdover::tween {
namespace {

constexpr float kLongestSnap = 0.0101f;
constexpr float kTolerance = 1e-5f;

struct Tween {
    ObjectRef target;
    Kind kind;
    Timing timing;
    std::unique_ptr<Track> track;
    // Negative while the delay lasts.
    float elapsed = 0;
    bool begun = false;
    bool backwards = false;
    // Callbacks may stop any tween, so ended ones are only marked and are removed between passes.
    bool over = false;

    bool is_snap() const { return timing.time <= kLongestSnap; }
    bool is_live() const { return !over && target; }
};

auto& tweens = *new std::vector<std::unique_ptr<Tween>>;

void end_early(Tween& tween) {
    if (tween.begun) tween.track->abandon(*tween.target);
    tween.over = true;
}

void take_over(const Tween& newcomer) {
    if (newcomer.kind == Kind::Value) return;
    for (const auto& other : tweens) {
        if (other->kind != newcomer.kind || !other->begun || !other->is_live()) continue;
        if (other->target == newcomer.target)
            end_early(*other);
        else if (newcomer.kind == Kind::Fade)
            other->track->release(*newcomer.target);
    }
}

void begin(Tween& tween) {
    take_over(tween);
    tween.begun = true;
    tween.track->begin(*tween.target);
    if (tween.is_snap()) tween.track->apply(*tween.target, 1);
}

// Earlier tweens of the kind that only waited for their object to become active begin first, so that a newcomer takes
// over from them rather than they from it.
void begin_overdue(const ObjectRef& target, Kind kind) {
    if (kind == Kind::Value) return;
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        Tween& other = *tweens[i];
        if (other.kind == kind && other.target == target && other.is_live() && !other.begun &&
            other.elapsed >= -kTolerance)
            begin(other);
    }
}

void advance(Tween& tween) {
    const Timing& timing = tween.timing;
    tween.elapsed += timing.real_time ? game_time::real_delta() : game_time::delta();
    if (tween.elapsed < -kTolerance) return;
    if (!tween.begun) begin(tween);

    const bool at_end = tween.is_snap() || tween.elapsed >= timing.time - kTolerance;
    const float progress = at_end ? 1 : tween.elapsed / timing.time;
    const float share = eased(timing.ease, progress);
    // A snap landed when it began; doing so again would undo whatever has been set since.
    if (!tween.is_snap()) tween.track->apply(*tween.target, tween.backwards ? 1 - share : share);
    if (!at_end || tween.over) return;

    tween.over = timing.loop == Loop::None;
    tween.backwards ^= timing.loop == Loop::PingPong;
    tween.elapsed -= timing.time + timing.delay;
    if (timing.on_complete) timing.on_complete();
}

}  // namespace

void run(ObjectRef target, Kind kind, Timing timing, std::unique_ptr<Track> track) {
    const float delay = timing.delay;
    const bool begins_now = target->is_active() && delay <= 0;
    if (begins_now) begin_overdue(target, kind);
    Tween& tween = *tweens.emplace_back(new Tween{target, kind, std::move(timing), std::move(track), -delay});
    if (begins_now) begin(tween);
}

void update() {
    // Those that a callback starts get their first step in the next frame. Most of a crowd's wait on objects that are
    // switched off, and each is passed over only once it has been fetched with its target: they are fetched ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        if (i + 2 * kAhead < count) fetch_early(*tweens[i + 2 * kAhead], 1);
        // Whether the target is switched on lies far into it.
        if (i + kAhead < count)
            fetch_lines_at(tweens[i + kAhead]->target.address(), (sizeof(Object) + kCacheLine - 1) / kCacheLine);
        Tween& tween = *tweens[i];
        if (!tween.is_live() || !tween.target->is_active()) continue;
        try {
            advance(tween);
        } catch (const std::exception& error) {
            tween.over = true;
            report_fault("a tween on " + tween.target->path(), error.what());
        }
    }
    std::erase_if(tweens, [](const auto& tween) { return !tween->is_live(); });
}

void stop(ObjectRef target) {
    Object& object = *target;
    for (const auto& tween : tweens) {
        if (!tween->is_live()) continue;
        if (tween->target == target)
            end_early(*tween);
        else if (tween->begun && object.is_inside(*tween->target))
            tween->track->release(object);
    }
}

bool is_tweening(ObjectRef target) {
    return std::ranges::any_of(tweens, [&](const auto& tween) { return tween->is_live() && tween->target == target; });
}

}  // namespace holdover::tween
