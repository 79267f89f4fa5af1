/*
 * Takes each ad from Empty through Ready and Showing to Spent, and raises its events on the way.
 * load only posts finish_loading, which checks for obstacles and shows banners at once; show picks
 * a campaign and asks the stage to present it. Spent is final, so a further showing needs a new
 * Ad.
 */
#include "platform/ad_network.h"

#include <map>
#include <utility>

#include "platform/consent.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/save_store.h"

namespace holdover::ad_network {
namespace {

constexpr const char* kNextCampaignKey = "HouseAdNext";

// Not owned: it has to be taken away with set_stage before it is destroyed.
Stage* stage = nullptr;
bool initialised = false;
std::map<int, int> impressions;

template <class Handler, class... Arguments>
void raise(const Handler& handler, const Arguments&... arguments) {
    if (handler) handler(arguments...);
}

std::string tapped_key(int campaign) {
    return "HouseAdTapped" + std::to_string(campaign);
}

// The campaigns take turns. With consent, games that the player has looked at already are passed over.
int next_campaign() {
    const int count = stage->campaign_count();
    // Brings any saved number into range: with three campaigns, 5 gives 2 and so does -1. The
    // count must not be 0.
    int campaign = (save::get_int(kNextCampaignKey) % count + count) % count;
    // The limit on tries ends the search when every campaign has been tapped; it is then back
    // where it began.
    if (consent::is_given())
        for (int tried = 0; tried < count && save::has(tapped_key(campaign)); ++tried)
            campaign = (campaign + 1) % count;
    save::set_int(kNextCampaignKey, campaign + 1);
    return campaign;
}

const char* obstacle_to_loading(const std::string& unit) {
    if (unit.empty()) return "no ad unit is named";
    if (!initialised) return "the ad network has not been initialised";
    if (device::reachability() == device::Reachability::None) return "there is no network";
    if (!stage || stage->campaign_count() == 0) return "there is no ad to fill the unit";
    return nullptr;
}

}  // namespace

void Ad::load(Request) {
    // The captured pointer keeps the ad alive until the step runs. The ad must already belong to a
    // shared_ptr.
    main_thread::post([self = shared_from_this()] { self->finish_loading(); });
}

void Ad::finish_loading() {
    // An ad hidden in the meantime, or loaded twice, raises nothing here. A failed load leaves it
    // Empty, so it can be tried again.
    if (state_ != State::Empty) return;
    if (const char* obstacle = obstacle_to_loading(unit_)) return raise(events.failed_to_load, obstacle);
    state_ = State::Ready;
    raise(events.loaded);
    if (!is_full_screen()) show();
}

void Ad::show(Reward on_reward) {
    if (!can_show()) return;
    // Set before the stage is asked, so an ad that the stage turns down is used up as well.
    state_ = State::Spent;
    if (stage) campaign_ = next_campaign();
    if (!stage || !stage->present(shared_from_this())) return raise(events.failed_to_show, "the screen is taken");
    state_ = State::Showing;
    on_reward_ = std::move(on_reward);
    ++impressions[campaign_];
    if (is_full_screen()) raise(events.opened);
    raise(events.impression);
    // Nobody pays for a house ad.
    raise(events.paid, 0, "USD");
}

void Ad::hide() {
    // The state changes before the stage is called, so a report_closed during withdraw raises no
    // event.
    if (std::exchange(state_, State::Spent) == State::Showing && stage) stage->withdraw(*this);
}

void Ad::report_click() {
    if (consent::is_given()) save::set_int(tapped_key(campaign_), 1);
    raise(events.clicked);
}

// A video that has been closed or taken away has earned nothing, whatever the stage reports later.
void Ad::report_watched() {
    // Taking the handler out means that a second report pays no second reward.
    if (state_ == State::Showing) raise(std::exchange(on_reward_, {}), 1);
}

void Ad::report_closed() {
    if (std::exchange(state_, State::Spent) == State::Showing) raise(events.closed);
}

void set_stage(Stage* new_stage) {
    stage = new_stage;
}

void initialise(std::function<void()> on_complete) {
    initialised = true;
    main_thread::post(std::move(on_complete));
}

void open_inspector(const std::function<void(const std::string&)>& on_done) {
    if (!initialised) return on_done("the ad network has not been initialised");
    for (const auto& [campaign, count] : impressions) log::info("House campaign {}: {} impressions", campaign, count);
    on_done({});
}

}  // namespace holdover::ad_network
