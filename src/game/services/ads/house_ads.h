#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time_hold.h"
#include "game/services/overlay.h"
#include "platform/ad_network.h"

// The drawing of the ad network's house ads.
namespace holdover {

class Image;
class Label;
class Sprite;

// One advertised game.
struct HouseCampaign {
    std::string title, tagline, link;
    Asset<Sprite> art;
    // Of the install button, and of the ground that the words stand on.
    Color accent, ground;

    void describe(Fields& f);
};

// Shows one ad at a time, in the objects below it named Art, Ground, Title, Tagline and Install.
class HouseAdView : public Component {
public:
    void describe(Fields& f) override;

    const std::shared_ptr<ad_network::Ad>& ad() const { return ad_; }
    void show(std::shared_ptr<ad_network::Ad> ad, const HouseCampaign& campaign);
    void hide();

private:
    void AdClick();

    std::shared_ptr<ad_network::Ad> ad_;
    std::string link_;
};

// What a full-screen ad adds to its view: it holds the game and its sound, counts down, and can be closed at any time.
// At the end of the count a rewarded ad pays and an app-open ad closes itself.
class FullScreenAd : public Overlay {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

private:
    void on_back_key() override { AdClose(); }
    bool is_ad() const override { return true; }
    void AdClose();
    ad_network::Format format() const;
    void show_countdown();

    Ref<HouseAdView> view_;
    Ref<Label> countdown_;
    Ref<Image> progress_;
    std::optional<game_time::Hold> hold_;
    float seconds_left_ = 0;
};

// Puts each ad of the network into the view for its format.
class HouseAdStage : public Component, public ad_network::Stage {
public:
    void describe(Fields& f) override;
    void on_create() override { ad_network::set_stage(this); }
    void on_destroy() override { ad_network::set_stage(nullptr); }

    int campaign_count() const override { return static_cast<int>(campaigns_.size()); }
    bool present(std::shared_ptr<ad_network::Ad> ad) override;
    void withdraw(const ad_network::Ad& ad) override;

private:
    HouseAdView& view_for(const ad_network::Ad& ad) const;

    std::vector<HouseCampaign> campaigns_;
    Ref<HouseAdView> full_screen_, banner_, rectangle_;
};

}  // namespace holdover
