#pragma once

#include "game/services/ad_configs.h"
#include "platform/ad_network.h"

namespace holdover {

// Keeps a banner up while its object is active, if the configuration wants one on that page. It goes only on pages
// that have no control at `anchor`.
class PageBanner : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    AdManagerTypes::PageType page_{};
    ad_network::Anchor anchor_ = ad_network::Anchor::Bottom;
};

}  // namespace holdover
