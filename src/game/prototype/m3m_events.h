#pragma once

#include <string_view>

namespace holdover {

// The event names of a match-3 mode; nothing raises them.
struct M3MEvents {
    static constexpr std::string_view COINS_UPDATED = "coinsupdatedfun";
    static constexpr std::string_view MOVES_BUY_STATUS = "movesbuystatusfun";
    static constexpr std::string_view LIFE_BUY_STATUS = "lifebuystatusfun";
    static constexpr std::string_view TIME_BUY_STATUS = "timebuystatusfun";
    static constexpr std::string_view BOOSTER_BUY_STATUS = "boosterbuystatusfun";
    static constexpr std::string_view POWERUP_BUY_STATUS = "powerupbuystatusfun";
};

}  // namespace holdover
