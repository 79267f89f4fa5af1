#include "playtest/bot.h"

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/combat/ui_control.h"
#include "game/services/overlay.h"
#include "playtest/bot_tactics.h"
#include "playtest/driver.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

// Most urgent first.
constexpr bool (*kTactics[])(Bot&) = {
    tactics::confirm_briefing,  tactics::leave_finished_lesson,
    tactics::wait_for_controls, tactics::follow_hints,
    tactics::use_medikit,       tactics::duck_when_hurt,
    tactics::swap_empty_gun,    tactics::stop_van,
    tactics::shoot_threat,      tactics::take_down,
    tactics::knife_the_unwary,  tactics::shoot_barrel,
    tactics::shoot_enemy,       tactics::flush_out_with_grenade,
    tactics::go_to_objective,   tactics::advance,
    tactics::keep_down,
};

constexpr int kLookingFinger = 8;
constexpr int kTriggerFinger = 9;
// Where the looking finger may roam, in shares of the screen: clear of every button.
constexpr Rect kLookingPad{0.25f, 0.4f, 0.45f, 0.4f};
// A quick swipe, in screen heights a frame.
constexpr float kFastestDrag = 0.04f;

constexpr std::string_view kResultScene = "Levelcomplete";
constexpr float kResultReadingTime = 0.5f;

void play_level(Bot& bot) {
    for (const auto tactic : kTactics)
        if (tactic(bot)) return;
    bot.driver().step();
}

// The way out is behind whatever has come up in front of it.
void leave_result_screen(Bot& bot) {
    for (const char* button : {"Beatclose", "Levelcontinue", "Continue", "FContinue"})
        if (bot.driver().can_tap(button) && bot.tap(button)) break;
    bot.rest(kResultReadingTime);
}

}  // namespace

Bot::Bot(Driver& driver) : driver_(driver), scene_(scene::name()) {}

Bot::~Bot() {
    lift_fingers();
}

std::optional<float> Bot::play(float limit, const std::function<bool()>& done) {
    const double start = game_time::real_now();
    const auto elapsed = [&] { return static_cast<float>(game_time::real_now() - start); };
    if (!driver_.until([] { return UIcontrol::Mee || scene::name() == kResultScene; }, limit)) return std::nullopt;

    // Playing on from an earlier call, it still knows how long it has been idle.
    if (!started_ || scene_ != scene::name()) last_busy = game_time::now();
    scene_ = scene::name();
    started_ = true;
    while (in_scene() && !(done && done())) {
        if (elapsed() >= limit) return std::nullopt;
        if (Overlay::is_any_open())
            close_overlay();
        else
            scene_ == kResultScene ? leave_result_screen(*this) : play_level(*this);
    }
    return elapsed();
}

bool Bot::in_scene() const {
    return scene::name() == scene_;
}

bool Bot::tap(std::string_view name) {
    lift_fingers();
    const bool reachable = driver_.can_tap(name);
    reachable ? driver_.tap(name) : driver_.step();
    return reachable;
}

// The back key closes every popup and ad; only the consent form wants an answer.
void Bot::close_overlay() {
    if (!tap("ConsentDecline")) driver_.key(Key::Back);
}

void Bot::drag(Vec2 pixels) {
    const float longest = kFastestDrag * screen::size().y;
    if (length(pixels) > longest) pixels *= longest / length(pixels);

    if (!looking_finger_) {
        looking_finger_ = kLookingPad.centre() * screen::size();
        driver_.down(kLookingFinger, *looking_finger_);
    } else if (kLookingPad.contains((*looking_finger_ + pixels) / screen::size())) {
        *looking_finger_ += pixels;
        driver_.move(kLookingFinger, *looking_finger_);
    } else {
        looking_finger_.reset();
        driver_.up(kLookingFinger);
    }
}

void Bot::rest(float seconds) {
    driver_.step();
    driver_.until([&] { return !in_scene(); }, seconds);
}

void Bot::hold_fire(bool held) {
    if (held == firing_) return;
    if (!held) {
        firing_ = false;
        driver_.up(kTriggerFinger);
    } else if (const auto button = sight::touch_point(driver_.find("Fire"))) {
        // As a player's finger would, it lands on Fire only where no widget covers it.
        firing_ = true;
        driver_.down(kTriggerFinger, *button);
    }
}

void Bot::lift_fingers() {
    hold_fire(false);
    if (std::exchange(looking_finger_, std::nullopt)) driver_.up(kLookingFinger);
}

}  // namespace holdover
