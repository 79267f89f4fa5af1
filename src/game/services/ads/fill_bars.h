#pragma once

#include "engine/scene/component.h"
#include "platform/ad_network.h"

namespace holdover {

class Image;

// A bar that fills in a set game time whenever its object is enabled, and then deactivates it.
class TimedFillBar : public Component {
public:
    void on_enable() override;
    void on_frame() override;

protected:
    explicit TimedFillBar(float seconds) : fillingTime(seconds) {}
    virtual void on_filled() = 0;

    Ref<Image> bar_;
    float targetFillValue = 1;
    float fillingTime;

private:
    double fillStartTime = 0;
};

// A pretended load with a medium rectangle to look at, and perhaps an interstitial afterwards.
class FakeLoading : public TimedFillBar {
public:
    bool ShowInterOnDisable = false;

    FakeLoading() : TimedFillBar(5) {}
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    void on_filled() override;

    ad_network::Anchor RectBannerPosition = ad_network::Anchor::Centre;
    holdover::Action Action;
};

// Gives the app-open ad time to load, and then asks for it.
class ImageFillControllernew : public TimedFillBar {
public:
    ImageFillControllernew() : TimedFillBar(2) {}
    void describe(Fields& f) override;
    void on_create() override { object().keep_across_scenes(); }
    void on_frame() override;

private:
    void on_filled() override;
};

// In content: top, bottom, top-left, top-right, bottom-left, bottom-right or centre.
void describe_anchor(Fields& f, std::string_view name, ad_network::Anchor& anchor);

}  // namespace holdover
