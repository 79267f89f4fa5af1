#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/state/level_data.h"

namespace holdover {

class MoveAI;

// The mission controller: holds the level's record, runs the clock, shows the mission texts and sends in
// reinforcements after each kill. One to a level.
class Leveltarget : public Component, public LeveltargetState {
public:
    static inline Ref<Leveltarget> Mee;
    // Where the player stood when a spawn point was last chosen.
    static inline Vec3 Playerpos;

    int Noofenemiestokill = 0;
    int Enemieskilled = 0;
    bool Issnipermode = false;
    bool Issilenmission = false;
    // Whether running out of time loses the level; a bomb objective keeps its own countdown instead.
    bool Isspotanimtoshow = true;
    // A dead target's entry becomes "Cleared" followed by its name.
    std::vector<std::string> Enemytarget_Name;
    std::vector<std::string> Assignnametoboss;
    // The level's special object (a helicopter squad or an objective), and the kill that brings it in.
    int Bossbaseonkillcount = 100;
    ObjectRef Helicopterenemy;
    int AIplayerhealth = 10;
    int AIBosshealth = 10;

    bool Stoptimer = false;
    int Timeseconds = 300;
    float restSeconds = 0;
    int roundedRestSeconds = 0;
    std::string text;
    // The time that is left.
    float targetseconds = 0;

    std::vector<Asset<Template>> Normalenemies;
    ObjectRef Spawnpointscontainer;
    // How many more enemies may be sent in.
    int Totalenemies = 0;
    int Enemiesperwave = 1;
    int Spawninterval = 0;
    std::vector<Asset<Template>> Bossenemies;
    int Bosscount = 0;
    int Bossspawninterval = 0;
    int Namecount = 0;
    Vec3 Spawnposition;
    std::vector<Ref<MoveAI>> MoveAIComponentHolders;

    // A single blank means no text.
    std::string Leveltext1 = " ";
    std::string Leveltext2 = " ";

    void describe(Fields& f) override;
    void on_create() override;
    void after_frame() override;

    // Text 1 is the briefing, which waits for OK; any other number is the news of the special object.
    void Showleveltext(int Textcount, float delay);

    void Silentkillmission();
    void Checkforsilenmission();
    void Checkmissionforsilent();
    void Muteallplayershooting();

    // The step after each kill: the special object, else a boss, else a wave.
    void Createenemies();
    // Gives the roaming enemies posts of their own when few are held.
    void Checkforstandshoot();

private:
    void Getdata();
    void Showtextnow();
    void Makeidle();
    void Playerspot();
    void warn_of_bomb();

    void Makecall();
    void Callnow();
    void Checkspwanpoints();
    int GetAnEnemyNumb() const;
    ObjectRef spawn(const Asset<Template>& source, int health);
    void spawn_boss();
    void spawn_wave();

    bool bomb_warning_given_ = false;
    // The clock's text changes once a second; it is written out only then.
    int formatted_seconds_ = -1;
};

// Shows the layout that belongs to the selected level and loops the theme's ambience. A scene opened for a level that
// it does not hold selects its own first one.
class Showlevels : public Component {
public:
    // Named "Level1" to "Level25".
    std::vector<ObjectRef> Totallevels;
    int Showlevelnumber = 0;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
};

// The tutorial scenes have no level record.
bool is_tutorial_scene();

}  // namespace holdover
