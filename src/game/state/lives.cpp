#include "game/state/lives.h"

#include "engine/scene/scene.h"
#include "game/state/labels.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr float kCheckInterval = 0.5f;

// The save keys: the count, when the running period began, and the mark of a save that never spends a life.
constexpr const char* kLivesKey = "GameLifes";
constexpr const char* kPeriodStartKey = "CounterTime";
constexpr const char* kGivenLivesKey = "GivenLives";

// A clock that was set back by decades must not overflow the countdown.
int whole_seconds(double seconds) {
    return static_cast<int>(std::clamp(seconds, -1e9, 1e9));
}

}  // namespace

int saved_lives() {
    return std::clamp(save::get_int(kLivesKey, CountTimer::MAX_NO_OF_LIVES), 0, CountTimer::MAX_NO_OF_LIVES);
}

Ref<CountTimer> CountTimer::Instance() {
    if (!_instance) _instance = scene::find_first<CountTimer>();
    if (!_instance) _instance = scene::create("CountTimer")->add<CountTimer>();
    return _instance;
}

// Loaded here, so that whoever calls first changes the saved count and not a blank one.
void CountTimer::on_create() {
    object().keep_across_scenes();
    load();
}

void CountTimer::load() {
    set_count(saved_lives());
    CounterTime = wall_clock::parse(save::get_string(kPeriodStartKey)).value_or(wall_clock::now());
}

void CountTimer::SetDefaults() {
    load();
    if (NoOfLives < MAX_NO_OF_LIVES) {
        const double elapsed = wall_clock::now() - CounterTime;
        set_count(NoOfLives + static_cast<long long>(std::trunc(elapsed / TimeToGetLife)));
        // The period moves on by the lives earned; the whole seconds served toward the next one still count, from
        // this moment.
        start_period(CounterTime + elapsed - std::trunc(std::fmod(elapsed, TimeToGetLife)));
    }
    start_checking();
}

void CountTimer::AddLives(int addLives) {
    set_count(static_cast<long long>(NoOfLives) + addLives);
    UpdateLivesTextEvent(NoOfLives);
}

// A save that was given its lives never spends one.
void CountTimer::DecreaseLive() {
    if (!save::has(kGivenLivesKey)) StartTimer();
    log::info(">>>>DecreaseLive>>>>");
}

void CountTimer::StartTimer() {
    if (NoOfLives == MAX_NO_OF_LIVES) {
        start_period(wall_clock::now());
        start_checking();
    }
    set_count(NoOfLives - 1);
}

void CountTimer::GetTimeDifference() {
    if (NoOfLives >= MAX_NO_OF_LIVES) {
        UpdateTimerTextsEvent(whole_seconds(TimeDifference));
        cancel(&CountTimer::GetTimeDifference);
    }
    if (CounterTime + TimeToGetLife <= wall_clock::now()) {
        set_count(NoOfLives + 1);
        start_period(wall_clock::now());
    }
    TimeDifference = CounterTime + TimeToGetLife - wall_clock::now();
    UpdateTimerTextsEvent(whole_seconds(TimeDifference));
}

void CountTimer::set_count(long long count) {
    NoOfLives = static_cast<int>(std::clamp<long long>(count, 0, MAX_NO_OF_LIVES));
    save::set_int(kLivesKey, NoOfLives);
}

void CountTimer::start_period(wall_clock::Time start) {
    CounterTime = start;
    save::set_string(kPeriodStartKey, wall_clock::to_text(start));
}

void CountTimer::start_checking() {
    cancel(&CountTimer::GetTimeDifference);
    every(0, kCheckInterval, &CountTimer::GetTimeDifference);
}

void UpdateLives::describe(Fields& f) {
    f("Settimertext", Settimertext);
}

void UpdateLives::on_create() {
    CountTimer::Instance()->SetDefaults();
    EnergyscriptState::Energycount = saved_lives();
}

void UpdateLives::on_enable() {
    CountTimer::UpdateTimerTextsEvent.add(this, &UpdateLives::show_countdown);
    CountTimer::UpdateLivesTextEvent.add(this, &UpdateLives::show_count);
}

void UpdateLives::on_disable() {
    CountTimer::UpdateTimerTextsEvent.remove(this);
    CountTimer::UpdateLivesTextEvent.remove(this);
}

void UpdateLives::show_countdown(int seconds_left) {
    if (seconds_left != 0) show(fmt::format("{:02} : {:02}", seconds_left / 60, seconds_left % 60));
    show_count(0);
}

void UpdateLives::show_count(int) {
    EnergyscriptState::Energycount = saved_lives();
    if (saved_lives() == CountTimer::MAX_NO_OF_LIVES) show("ENERGY");
}

void UpdateLives::show(const std::string& text) {
    for (const ObjectRef& holder : Settimertext) show_text(holder, text);
}

}  // namespace holdover
