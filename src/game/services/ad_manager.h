#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace holdover {

// The framework's hub. It outlives scenes.
class AdManager : public Component {
public:
    using RewardVideoCallback = std::function<void(bool watched)>;

    static inline Ref<AdManager> instance;

    void ShowRewardVideoWithCallback(RewardVideoCallback callback);
    void ShowToast(const std::string& text);
    void ShowMoreGames();
    void PrivayPolicyClick();
};

}  // namespace holdover
