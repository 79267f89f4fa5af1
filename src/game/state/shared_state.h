#pragma once

#include <string>

// State that every screen shares and that outlives scenes. Each struct is inherited by the class it is named after, so
// `Upgradepage::Earnedcash` and `UpgradepageState::Earnedcash` are the same thing.
namespace holdover {

struct UpgradepageState {
    // The save keys.
    static constexpr const char* Knifesavailable = "Knifesavailable";
    static constexpr const char* Bombsavailable = "Bombsavailable";
    static constexpr const char* Medikitavailable = "Medikitavailable";
    static constexpr const char* Earnedcash = "Earnedcash";
    static constexpr const char* Snippergunsunlocked = "Snippergunsunlocked";
    static constexpr const char* Assaultgunsunlocked = "Assaultgunsunlocked";
    static constexpr const char* Snippergunammo = "Snippergunammo";
    static constexpr const char* Snippergunscope = "Snippergunscope";
    static constexpr const char* Snippergunsilent = "Snippergunsilent";
    static constexpr const char* Assalutgunammo = "Assalutgunammo";
    static constexpr const char* Assalutgunscope = "Assalutgunscope";
    static constexpr const char* Assalutgunsilent = "Assalutgunsilent";
    static constexpr const char* Levelsunlocked = "UnlockedL";
    static constexpr const char* Armorunlocked = "Armorunlocked";
    static constexpr const char* Equipmentunlocked = "Equipmentunlocked";
    static constexpr const char* Meleeunlocked = "Meleeunlocked";
    static constexpr const char* Totalkills = "Totalkills";
    static constexpr const char* Totalheadshots = "Totalheadshots";
    static constexpr const char* Totalsilentkills = "Totalsilentkills";
    static constexpr const char* Totalbombkills = "Totalbombkills";
    static constexpr const char* Totalmeleeunlocked = "Totalmeleeunlocked";
    static constexpr const char* Failcount = "Failcount";
    // 1 means that sound is on.
    static constexpr const char* Issoundmute = "Issoundmute";
    static constexpr const char* Isshare = "Isshare";

    // Weapon numbers: 7 to 12 and 1 to 6; 0 until a menu has chosen.
    static inline int Selectedsnipergun = 0;
    static inline int Selectedassaultgun = 0;
    static inline bool Isfromlevel = false;
    static inline bool Isfromhelplevel = false;
};

struct PremenuState {
    // The save key that turns "true" once both tutorials are done.
    static constexpr const char* Isshown = "Isnotshown";
};

struct LevelselectionState {
    // Counted from 1.
    static inline int Selectedlevel = 1;
    static inline int Selectedthemenumber = 0;
};

struct MeleepageState {
    // The takedown set: 1 is bare hands, a weapon is its row + 2.
    static inline int Meleecountselected = 1;
};

struct MeleeclickState {
    // Successful takedowns in this level, up to 3.
    static inline int Clickcount = 0;
};

struct LoadingState {
    // The scene that the loading scene opens next.
    static inline std::string Levelname;
};

// What a level leaves behind for the result screen.
struct ChecklevelstatusState {
    static constexpr const char* kWon = "Levelcomplete";
    static constexpr const char* kLost = "Levelfail";

    static inline std::string Showgroup = "Level";
    static inline int Noofkilled = 0;
    static inline int Noofheadshots = 0;
    static inline int remainingDuration = 0;
    static inline int Totalaccuracy = 0;
    static inline int Totaltimebonus = 0;
};

// The global mute. Assigning to it silences or restores every sound at once.
class MuteFlag {
public:
    MuteFlag& operator=(bool muted);
    operator bool() const { return muted_; }

private:
    bool muted_ = false;
};

struct PausescreenState {
    static inline MuteFlag Ismute;
};

struct CheckforcanvasobjectsState {
    // World-space pages ignore taps while a canvas popup is open.
    static inline bool IsPopupopened = false;
};

struct MoveAIState {
    // The alert: every enemy fights.
    static inline bool Isattacking = false;
    // Some enemy is identifying the player.
    static inline bool Isenemyseen = false;
    // The final kill is waiting for the bullet camera.
    static inline bool Islevelcomplete = false;
    static inline bool Iskilledbyknife = false;
};

// What the next level gives the player.
struct PlayerState {
    // 0 or less means 100.
    static inline float Availableinitialhealth = 0;
    static inline float Availablearmorhealth = 0;
};

// The equipped gun's stats, as the menus publish them; whole numbers.
template <class Kind>
struct GunStatsState {
    static inline float Powervalue = 0;
    static inline float Magazinesvalue = 0;
    static inline float Scopevalue = 0;
    static inline float Silencevalue = 0;
};
using SniperState = GunStatsState<class Sniper>;
using WeaponscriptState = GunStatsState<class Weaponscript>;

}  // namespace holdover
