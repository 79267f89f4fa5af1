#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The ad network. This one serves house ads: it decides what is shown and raises the events, and a Stage draws them.
// Every callback arrives on the main thread; those of loads come in a later dispatcher step.
namespace holdover::ad_network {

enum class Format { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre };

struct Size {
    int width, height;
};
constexpr Size kBanner{468, 60};
constexpr Size kMediumRectangle{300, 250};

// House ads take no targeting.
struct Request {};

// Any of them may be left empty.
struct Events {
    std::function<void()> loaded, opened, impression, clicked, closed;
    std::function<void(const std::string&error)> failed_to_load, failed_to_show;
    std::function<void(std::int64_t value, const std::string& currency)> paid;
};

class Ad : public std::enable_shared_from_this<Ad> {
public:
    using Reward = std::function<void(int amount)>;

    Ad(Format ad_format, std::string unit) : format(ad_format), unit_(std::move(unit)) {}

    const Format format;
    Events events;
    // Of banners and medium rectangles.
    Anchor anchor = Anchor::Centre;
    Size size{};

    // A banner or medium rectangle shows itself as soon as it has loaded.
    void load(Request request);
    // From a successful load until it has been shown or destroyed.
    bool can_show() const { return state_ == State::Ready; }
    void show(Reward on_reward = {});
    // Takes it off the screen for good, without any event.
    void hide();

    // For the stage: which of its campaigns to draw, and what the player did.
    int campaign() const { return campaign_; }
    bool is_full_screen() const { return format != Format::Banner && format != Format::MediumRectangle; }
    void report_click();
    void report_watched();
    void report_closed();

private:
    enum class State { Empty, Ready, Showing, Spent };

    void finish_loading();

    std::string unit_;
    State state_ = State::Empty;
    int campaign_ = 0;
    Reward on_reward_;
};

// Whatever draws the ads.
class Stage {
public:
    virtual int campaign_count() const = 0;
    // False if there is no room for it now.
    virtual bool present(std::shared_ptr<Ad> ad) = 0;
    virtual void withdraw(const Ad& ad) = 0;

protected:
    ~Stage() = default;
};

// Null takes the stage away; without one nothing loads.
void set_stage(Stage* stage);

// Another network may report completion on a thread of its own.
void initialise(std::function<void()> on_complete);
// Lists the campaigns' showings so far in the log, and reports an error text or nothing.
void open_inspector(const std::function<void(const std::string& error)>& on_done);

}  // namespace holdover::ad_network
