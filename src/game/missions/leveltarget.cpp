/*
 * Runs a level's clock, its text panel and its alert, and picks the layout to be played. On
 * creation Leveltarget lays the level's record over the scene's settings, resets the flags it
 * shares with MoveAI and schedules the briefing. Each frame then counts the clock down until the
 * level is complete or the clock is stopped. The briefing halts game time, and the clock with it,
 * until the player answers. Showlevels activates the layout that belongs to the selected level and
 * starts its ambience.
 */
#include "game/missions/leveltarget.h"

#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/missions/move_ai.h"
#include "game/state/campaign.h"
#include "game/state/save_data.h"
#include "game/tutorial/lessons.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kFirstSpawnChoiceDelay = 2;
constexpr float kBriefingDelay = 1;
constexpr float kBriefingLead = 2;
constexpr float kSpottedDelay = 2;
constexpr int kBombWarningSeconds = 20;
// The clock is a float, which stops counting single frames not far above this.
constexpr int kLongestTimeLimit = 24 * 60 * 60;

// The text panel's timeline, counted from the delay it is shown with.
constexpr float kTextFadeInAt = 1;
// Has to fall between the end of the fade-in, at 1.5, and the start of the fade-out, at 3.5, so
// that the game halts while the text is fully visible. The briefing has a lead of 2: it fades in
// at 3, pauses at 4.75 and would fade out at 5.5.
constexpr float kTextPauseAt = 2.75f;
constexpr float kTextFadeOutAt = 3.5f;
constexpr float kTextFadeTime = 0.5f;
constexpr float kTextHeight = 1.5f;

constexpr std::string_view kLayoutPrefix = "Level";

int number_of(const ObjectRef& layout) {
    const std::string_view name = layout->name;
    // "Level12" gives 12. A name without the prefix, or with no number after it, gives 0.
    return name.starts_with(kLayoutPrefix) ? to_int(name.substr(kLayoutPrefix.size())).value_or(0) : 0;
}

// The named targets of a level's record. The count comes from a download: trust it only as far as there are names.
std::vector<std::string> target_names(const LevelRecord& record) {
    int targets = 0;
    record.read("Targetvalue", targets);
    std::vector<std::string> names;
    for (int number = 1; number <= targets; ++number) {
        std::string name;
        record.read("Targetname" + std::to_string(number), name);
        // The first gap ends the list: with a count of 3 and no second name, only the first is
        // returned, even if there is a third.
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

void show_ok_button(bool shown) {
    // Not every panel needs the button; without one there is nothing to switch.
    if (const ObjectRef button = UIcontrol::Mee->Initialtext->child("Okbtn")) button->set_active(shown);
}

}  // namespace

bool is_tutorial_scene() {
    return scene::name().find("Helplevel") != std::string::npos;
}

void Leveltarget::describe(Fields& f) {
    f("Noofenemiestokill", Noofenemiestokill);
    f("Issnipermode", Issnipermode);
    f("Issilenmission", Issilenmission);
    f("Isspotanimtoshow", Isspotanimtoshow);
    f("Enemytarget_Name", Enemytarget_Name);
    f("Assignnametoboss", Assignnametoboss);
    f("Bossbaseonkillcount", Bossbaseonkillcount);
    f("Helicopterenemy", Helicopterenemy);
    f("AIplayerhealth", AIplayerhealth);
    f("AIBosshealth", AIBosshealth);
    f("Timeseconds", Timeseconds);
    f("Normalenemies", Normalenemies);
    f("Spawnpointscontainer", Spawnpointscontainer);
    f("Totalenemies", Totalenemies);
    f("Enemiesperwave", Enemiesperwave);
    f("Spawninterval", Spawninterval);
    f("Bossenemies", Bossenemies);
    f("Bossspawninterval", Bossspawninterval);
    f("Leveltext1", Leveltext1);
    f("Leveltext2", Leveltext2);
}

void Leveltarget::on_create() {
    Mee = this;
    // Comes before targetseconds is set below, because the record may replace Timeseconds.
    if (!is_tutorial_scene()) Getdata();
    // These flags belong to the class and outlive a scene, so without the reset a new level could
    // start as already completed or alerted.
    MoveAI::Islevelcomplete = MoveAI::Isattacking = MoveAI::Isenemyseen = false;
    after(kFirstSpawnChoiceDelay, &Leveltarget::Makecall);
    targetseconds = static_cast<float>(Timeseconds);
    after(kBriefingDelay, &Leveltarget::Showtextnow);
}

void Leveltarget::Getdata() {
    const LevelRecord* record = level_record(LevelselectionState::Selectedlevel);
    if (!record) return;
    // Read into a local first, so that a bad value is logged and the scene's own limit stays in
    // force.
    int limit = Timeseconds;
    record->read("Timervalue", limit);
    // Below zero the clock would never reach zero, and the level would never end in time.
    if (limit < 0)
        log::warning("Level{} has a time limit below zero", LevelselectionState::Selectedlevel);
    else
        Timeseconds = std::min(limit, kLongestTimeLimit);
    record->read("Dynamichealth", AIplayerhealth);
    record->read("Bosshealth", AIBosshealth);
    record->read("Enemiestokill", Noofenemiestokill);
    record->read("Enemiestospawn", Totalenemies);
    record->read("Enemiespawninterval", Spawninterval);
    record->read("Silentmission", Issilenmission);
    record->read("Snipermission", Issnipermode);
    record->read("Spotanim", Isspotanimtoshow);
    record->read("Bossonkill", Bossbaseonkillcount);
    record->read("Bossspawn", Bossspawninterval);
    record->read("Leveltext", Leveltext1);
    record->read("Additionaltext", Leveltext2);
    // A record that names nobody leaves the scene's own targets in place.
    if (std::vector<std::string> names = target_names(*record); !names.empty()) Enemytarget_Name = std::move(names);
}

void Leveltarget::after_frame() {
    if (input::key_down(Key::RightControl)) Checkforstandshoot();
    if (MoveAI::Islevelcomplete || Stoptimer) return;

    targetseconds -= game_time::delta();
    restSeconds = targetseconds;
    // Rounded up, so a second shows until it is fully used: 19.2 seconds left counts as 20.
    roundedRestSeconds = static_cast<int>(std::ceil(targetseconds));
    if (roundedRestSeconds == 0) {
        // In the tutorial, running out of time neither gets the player spotted nor stops the
        // clock.
        if (in_tutorial()) return;
        if (Isspotanimtoshow) Playerspot();
        Stoptimer = true;
    }
    // The string is rebuilt only when the whole second changes, not every frame. 90 gives "01:30";
    // minutes do not roll over into hours, so 3600 gives "60:00".
    if (targetseconds >= 0 && std::exchange(formatted_seconds_, roundedRestSeconds) != roundedRestSeconds)
        text = fmt::format("{:02}:{:02}", roundedRestSeconds / 60, roundedRestSeconds % 60);
    UIcontrol::Mee->Timertext->text = text;
    // The rounded value stays at 20 for a whole second of frames, so the flag is what keeps the
    // warning to one.
    if (roundedRestSeconds == kBombWarningSeconds && !bomb_warning_given_) warn_of_bomb();
}

void Leveltarget::warn_of_bomb() {
    bomb_warning_given_ = true;
    // The warning applies only where the marked object is an "Arrowsetup" placed under a
    // "Bombdiffuse" point. Both names are matched anywhere within the object's name, so numbered
    // copies count too.
    if (!Helicopterenemy || Helicopterenemy->name.find("Arrowsetup") == std::string::npos) return;
    const ObjectRef point = Helicopterenemy->parent();
    if (!point || point->name.find("Bombdiffuse") == std::string::npos) return;
    if (const auto objective = point->get<Disablecollider>()) objective->Playbombtimersound();
}

void Leveltarget::Showtextnow() {
    if (!is_tutorial_scene()) Showleveltext(1, kBriefingLead);
}

void Leveltarget::Showleveltext(int Textcount, float delay) {
    // Text 1 is the briefing, which pauses the game and waits for OK. Any other number shows the
    // second text, which has no button and fades out by itself.
    const bool briefing = Textcount == 1;
    const ObjectRef panel = UIcontrol::Mee->Initialtext;
    if (!briefing) show_ok_button(false);
    std::string& shown = panel->child("Text")->get<TextMesh>()->text;
    shown = briefing ? Leveltext1 : Leveltext2;
    // A single space stands for no text: the panel stays as it was and no pause is scheduled.
    if (shown == " ") return;

    if (briefing) after(delay + kTextPauseAt, &Leveltarget::Makeidle);
    // The briefing's own fade-out is still waiting from when OK put the panel away.
    tween::stop(panel);
    panel->set_active(true);
    // Made transparent at once, so that the move at 0.25 seconds is not seen before the fade-in
    // begins.
    tween::fade(panel, {.a = 0, .time = 0.001f});
    tween::move(panel, {.y = kTextHeight, .time = 0.01f, .delay = 0.25f});
    tween::fade(panel, {.a = 1, .time = kTextFadeTime, .delay = delay + kTextFadeInAt});
    tween::fade(panel, {.a = 0, .time = kTextFadeTime, .delay = delay + kTextFadeOutAt});
}

void Leveltarget::Makeidle() {
    // After the back key has put the briefing away, or a short clock has run out, no OK could end the pause.
    if (!UIcontrol::Mee->Initialtext->active_self() || Player::Mee->has_lost()) return;
    // The button appears only together with the pause that it has to end.
    show_ok_button(true);
    game_time::set_scale(0);
}

void Leveltarget::Silentkillmission() {
    after(kSpottedDelay, &Leveltarget::Playerspot);
}

void Leveltarget::Playerspot() {
    Player::Mee->Playerspotted();
}

void Leveltarget::Checkforsilenmission() {
    // Shared by all enemies. A HostageAI2 that starts after this uses its short delay instead of
    // half the time limit.
    MoveAI::Isattacking = true;
}

void Leveltarget::Checkmissionforsilent() {
    // Any one of the three keeps the level quiet: a silenced shot, a melee attack or a knife kill.
    // The alert goes up only when none applies.
    if (!UIcontrol::Issilentfire && !Player::Mee->Ismeleeattack && !MoveAI::Iskilledbyknife) Checkforsilenmission();
}

void Leveltarget::Muteallplayershooting() {
    for (const Ref<MoveAI>& enemy : MoveAIComponentHolders) {
        // Enemies that are gone can leave empty references in this list.
        if (!enemy) continue;
        // Muting, unlike stopping, also silences whatever the source is told to play later.
        if (const auto voice = enemy->object().get<AudioSource>()) voice->mute = true;
    }
}

void Showlevels::describe(Fields& f) {
    f("Totallevels", Totallevels);
}

void Showlevels::on_create() {
    if (save::get_int(UpgradepageState::Issoundmute) == 0) PausescreenState::Ismute = true;
    const int level = LevelselectionState::Selectedlevel;
    log::info("---- ShowLevels Selectedlevel={}", level);
    Showlevelnumber = campaign::layout_of(level);
    // If the scene lacks the wanted layout, the lowest-numbered one is used: with "Level3" and
    // "Level5" present and 9 wanted, 3 is shown. It is also selected in the campaign, so that the
    // selection matches what is on screen.
    if (!Totallevels.empty() && std::ranges::count(Totallevels, Showlevelnumber, number_of) == 0) {
        Showlevelnumber = number_of(std::ranges::min(Totallevels, {}, number_of));
        campaign::select(Showlevelnumber);
    }
    log::info("---- ShowLevels Showlevelnumber={}", Showlevelnumber);

    // Sets every layout on or off, so it does not matter which ones were left active in the scene.
    for (const ObjectRef& layout : Totallevels) layout->set_active(number_of(layout) == Showlevelnumber);
}

void Showlevels::on_start() {
    const int theme = LevelselectionState::Selectedthemenumber;
    Ref<AudioSource> source = object().get<AudioSource>();
    if (!source) {
        source = object().add<AudioSource>();
        // Applies only to a source added here; one that is already on the object keeps its own
        // mute setting.
        source->mute = theme == campaign::kAirborneTheme;
    }
    // It plays in a muted game too, unheard, so that it is there when the sound is switched on.
    const auto& ambiences = UIcontrol::Mee->Playareabgs;
    // A theme beyond the end of the list simply has no ambience.
    if (theme >= std::ssize(ambiences)) return;
    source->loop = true;
    source->play(ambiences[theme]);
}

}  // namespace holdover
