/*
 * Answers a kill with reinforcements. Createenemies compares Enemieskilled with the level's
 * intervals and brings in the special object, a boss or a wave. Bosses and waves both go through
 * spawn, which draws a fresh position, creates the soldier and counts him off Totalenemies. Once
 * the alert is on, Checkforstandshoot follows a second later and may turn roaming soldiers into
 * stand shooters.
 */
#include "engine/core/random.h"
#include "game/combat/player.h"
#include "game/missions/cover_movement.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/soldier.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

// Spawn points reach this much further than cover points, and lie at least this far ahead of the player.
constexpr float kSpawnRangeMargin = 5;
constexpr float kSpawnLead = 5;
constexpr float kAfterKillDelay = 1;
constexpr int kEnoughStandShooters = 4;
constexpr int kKillHintStep = 6;

// An interval of 0 matches no kill.
bool is_multiple(int kills, int interval) {
    // With an interval of 3, kills 3 and 6 match and kill 4 does not. Testing for 0 first avoids a
    // division by zero.
    return (interval == 0 ? kills : kills % interval) == 0;
}

}  // namespace

void Leveltarget::Makecall() {
    Checkspwanpoints();
}

void Leveltarget::Checkspwanpoints() {
    if (!Spawnpointscontainer) return;
    std::vector<ObjectRef> points = Spawnpointscontainer->children();
    // Sniper levels keep the points as they are switched. Elsewhere, with a Rangetoactive of 30
    // and a direction of 1, a point 20 ahead on z must lie within 35 of the player.
    if (!Issnipermode) {
        Playerpos = Player::Mee->object().position();
        const Checkwaypoints& advance = *Checkwaypoints::Mee;
        for (const ObjectRef& point : points) {
            const Vec3 offset = point->position() - Playerpos;
            point->set_active(length(offset) <= advance.Rangetoactive + kSpawnRangeMargin &&
                              offset.z * advance.direction() > kSpawnLead);
        }
    }
    std::erase_if(points, [](const ObjectRef& point) { return !point->active_self(); });
    // With no point active, Spawnposition keeps the spot drawn last.
    if (!points.empty()) Spawnposition = random::pick(points)->position();
}

int Leveltarget::GetAnEnemyNumb() const {
    return random::below(0, static_cast<int>(Normalenemies.size()));
}

void Leveltarget::Createenemies() {
    const bool boss_due = is_multiple(Enemieskilled, Bossspawninterval);
    if (Helicopterenemy && (Enemieskilled == Bossbaseonkillcount || boss_due)) {
        Helicopterenemy->set_active(true);
        Showleveltext(2, kAfterKillDelay);
    } else if (Totalenemies >= 1) {
        // The boss goes first: with intervals of 5 for bosses and 2 for waves, kill 10 brings a
        // boss and no wave, kill 4 a wave.
        if (boss_due)
            spawn_boss();
        else if (is_multiple(Enemieskilled, Spawninterval))
            spawn_wave();
    }

    if (Level1help::Mee) after(kAfterKillDelay, &Leveltarget::Callnow);
    if (MoveAI::Isattacking) after(kAfterKillDelay, &Leveltarget::Checkforstandshoot);
    MoveAI::Iskilledbyknife = false;
}

ObjectRef Leveltarget::spawn(const Asset<Template>& source, int health) {
    Checkspwanpoints();
    const ObjectRef enemy = scene::instantiate(source, Spawnposition);
    soldier::lift_off_ground(*enemy);
    if (const auto brain = enemy->get<MoveAI>()) brain->Health = static_cast<float>(health);
    --Totalenemies;
    return enemy;
}

void Leveltarget::spawn_boss() {
    if (Bosscount >= std::ssize(Bossenemies)) return;
    const ObjectRef boss = spawn(Bossenemies[Bosscount], AIBosshealth);
    boss->name = Bosscount < std::ssize(Assignnametoboss) ? Assignnametoboss[Bosscount] : "";
    if (const auto overlay = boss->get<DisableplayerAI>()) overlay->Assignitsname();
    ++Bosscount;
}

// A wave always comes whole, even if fewer enemies are left than it holds.
void Leveltarget::spawn_wave() {
    // Totalenemies may drop below zero: a wave of 3 with 1 left ends at -2, and Createenemies then
    // sends no more.
    for (int i = 0; i < Enemiesperwave; ++i)
        spawn(Normalenemies.at(GetAnEnemyNumb()), AIplayerhealth)->name += std::to_string(++Namecount);
}

void Leveltarget::Callnow() {
    Level1help::Mee->Checkhelp(kKillHintStep);
}

void Leveltarget::Checkforstandshoot() {
    MoveAIComponentHolders = scene::find_all<MoveAI>();
    int stand_shooters = 0;
    std::vector<Ref<MoveAI>> Newstandshoots;
    for (const Ref<MoveAI>& enemy : MoveAIComponentHolders) {
        // A man held by a hostage role is counted like any other; he turns the order down himself.
        if (enemy->Alwaysfire || enemy->Reachtarget || enemy->Isonhelicopter || enemy->Stopnow) continue;
        if (enemy->Stayandshoot)
            ++stand_shooters;
        else
            Newstandshoots.push_back(enemy);
    }
    // A lone roamer stays free to move. With 3 stand shooters and 2 roamers, both roamers are
    // asked to find a post.
    if (stand_shooters >= kEnoughStandShooters || Newstandshoots.size() <= 1) return;
    for (const Ref<MoveAI>& enemy : Newstandshoots) enemy->Checkfornewmovepoint();
}

}  // namespace holdover
