#include "game/state/campaign.h"

#include "game/state/loading.h"
#include "game/state/save_data.h"

namespace holdover {

void start_level_as_in_campaign(int level) {
    constexpr int kThemes[] = {0, 0, 1, 1, 1, 0, 2, 5, 2, 2, 5, 3, 3, 3, 4, 0, 4, 5, 1, 4, 2, 3, 4, 1, 0};
    LevelselectionState::Selectedlevel = level;
    LevelselectionState::Selectedthemenumber = kThemes[(level - 1) % std::ssize(kThemes)];
    save::set_int(UpgradepageState::Levelsunlocked, std::max(level, save::get_int(UpgradepageState::Levelsunlocked)));
    UpgradepageState::Selectedsnipergun = 7;
    UpgradepageState::Selectedassaultgun = 1;
    SniperState::Powervalue = 60;
    SniperState::Magazinesvalue = 6;
    SniperState::Scopevalue = 12;
    WeaponscriptState::Powervalue = 14;
    WeaponscriptState::Magazinesvalue = 24;
    WeaponscriptState::Scopevalue = 20;
    SniperState::Silencevalue = level >= 6;
    PlayerState::Availableinitialhealth = 100;
    open_through_loading("LEVEL" + std::to_string(LevelselectionState::Selectedthemenumber));
}

}  // namespace holdover
