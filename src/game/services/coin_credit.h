#pragma once

#include "engine/scene/event.h"
#include "game/services/ad_configs.h"

namespace holdover {

// How the services pay into the wallet.
class CallbacksController : public Component {
public:
    static inline Ref<CallbacksController> instance;
    // For labels that show the balance.
    static inline Event<> CoinsAdded;

    void on_create() override { instance = this; }

    static void AddCoinsNew(int tcoins);
    static void AddCoins(int coins) { AddCoinsNew(coins); }
    // What the coins were for does not change what they are worth.
    static void AddCoins(int coins, AdManagerTypes::RewardDescType /*rewardDescType*/,
                         AdManagerTypes::RewardType /*rewardType*/) {
        AddCoinsNew(coins);
    }
};

}  // namespace holdover
