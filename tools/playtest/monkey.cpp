#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "playtest/driver.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

// Shares of the monkey's moves; the rest are taps anywhere.
constexpr float kBackKeyShare = 0.05f;
constexpr float kDragShare = 0.25f;
constexpr float kAimedTapShare = 0.5f;
// Of the taps and drags, those whose finger is lost part of the way, as when the window hides under it.
constexpr float kCancelShare = 0.1f;

constexpr int kTapFrames = 3;
constexpr int kLongestDragFrames = 40;
constexpr float kLongestRest = 0.3f;

bool confirms_quitting(const ObjectRef& object) {
    std::string path = object->path();
    for (char& letter : path) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto mentions = [&](const char* word) { return path.find(word) != path.npos; };
    return mentions("yes") && (mentions("quit") || mentions("exit"));
}

bool is_safe(Vec2 pixel) {
    return std::ranges::none_of(sight::objects_under(pixel), confirms_quitting);
}

Vec2 any_pixel(random::Stream& whims) {
    return {whims.real(0, screen::size().x), whims.real(0, screen::size().y)};
}

// Blind taps seldom find a button, so the monkey also picks from what can be touched.
Vec2 any_target(random::Stream& whims) {
    std::vector<ObjectRef> targets;
    for (const Ref<Button>& button : scene::find_all<Button>()) targets.push_back(button->object());
    for (const Ref<Collider>& collider : scene::find_all<Collider>())
        if (!collider->object().is_static) targets.push_back(collider->object());

    while (!targets.empty()) {
        std::swap(targets[whims.next() % targets.size()], targets.back());
        if (const auto aim = sight::aim_at(*targets.back()); aim && aim->access == sight::Access::Clear)
            return aim->pixel;
        targets.pop_back();
    }
    return any_pixel(whims);
}

// Stops short of anything that would end the game. A finger that is cancelled after `frames` moves, or never.
void stroke(Driver& driver, Vec2 from, Vec2 to, int frames, std::optional<int> lost_after = std::nullopt) {
    if (!is_safe(from)) return;
    const int finger = driver.free_finger();
    driver.down(finger, from);
    for (int frame = 1; frame <= frames && frame <= lost_after.value_or(frames); ++frame) {
        const Vec2 next = from + (to - from) * (1.0f * frame / frames);
        if (!is_safe(next)) break;
        driver.move(finger, next);
    }
    if (lost_after)
        driver.cancel(finger);
    else
        driver.up(finger);
}

// Now and then, how many moves a finger makes before it is lost.
std::optional<int> losing(random::Stream& whims, int frames) {
    if (whims.real() >= kCancelShare) return std::nullopt;
    return static_cast<int>(whims.next() % (frames + 1));
}

}  // namespace

void Driver::monkey(float seconds) {
    const long last_frame = frames_ + frames_in(seconds);
    while (frames_ < last_frame) {
        const float whim = whims_.real();
        if (whim < kBackKeyShare) {
            key(Key::Back);
        } else if (whim < kBackKeyShare + kDragShare) {
            const Vec2 from = any_pixel(whims_);
            const Vec2 to = any_pixel(whims_);
            const int frames = static_cast<int>(whims_.real(kTapFrames, kLongestDragFrames));
            stroke(*this, from, to, frames, losing(whims_, frames));
        } else {
            const Vec2 pixel = whim > 1 - kAimedTapShare ? any_target(whims_) : any_pixel(whims_);
            stroke(*this, pixel, pixel, kTapFrames, losing(whims_, kTapFrames));
        }
        wait(whims_.real(kFrameSeconds, kLongestRest));
        if (device::quit_requested()) throw DriverError("the game asked to quit in scene \"" + scene::name() + '"');
    }
}

}  // namespace holdover
