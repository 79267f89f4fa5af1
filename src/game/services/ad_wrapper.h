#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace holdover {

// The gate in front of the ad network.
class AD_Wrapper : public Component {
public:
    static inline Ref<AD_Wrapper> instance;

    void ShowInterstitial();
    // `on_reward` runs only if the reward is earned.
    void ShowRewarded(std::function<void()> on_reward);
};

}  // namespace holdover
