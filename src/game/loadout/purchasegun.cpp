/*
 * Decides whether a first-purchase guide is due and runs it one step at a time. A call to advance
 * gets through only if the guide exists and its Issniper matches the kind of gun; run_step then
 * records the step, poses the arrow and unlocks the control it needs. SummaryCard has to come
 * first, because it locks everything, and the later steps only change single controls on top of
 * that.
 */
#include "game/loadout/purchasegun.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/loadout/page_parts.h"
#include "game/state/lives.h"
#include "game/state/save_data.h"
#include "game/state/ui_resolution_set.h"
#include "platform/log.h"

namespace holdover {
namespace {

using gear::GunKind;

// Serves both as the gun's number within its kind and as the index of its tile, so the tiles must
// stand in the order of the guns.
constexpr int kGuidedGun = 1;
constexpr int kAssaultGuideLevel = 2, kSniperGuideLevel = 3;

struct ArrowPose {
    float x, y, angle;
    float fade_time = 0, fade_delay = 0;
};

// The first step's, by gear::GunKind; and those of the steps after it.
constexpr ArrowPose kAtSummary[] = {{-2.79f, 0.91f, 223}, {-2.668f, -1.063f, 223}};
// Indexed by step - 1: SecondGun takes the first row and StartMission, step 4, the last. Buy and
// Equip share a place, so at Equip the arrow can fade in from 0.15 s, before its move at 0.25 s,
// without being seen to travel.
constexpr ArrowPose kLaterPoses[] = {{-3.5f, -2.17f, 32, 0.15f, 1.5f},
                                     {1.72f, -1.328f, 90, 0.25f, 0.5f},
                                     {1.72f, -1.328f, 90, 0.15f, 0.15f},
                                     {3.15f, -3.22f, 90, 0.15f, 0.5f}};

// The page stretches with the screen, and the arrow's places with it.
Vec3 place_of(const ArrowPose& pose) {
    return UIResolutionSet::checkPosition({UIResolutionSet::newPosX(pose.x), pose.y, 0});
}

void set_tappable(ObjectRef control, bool tappable) {
    control->get<BoxCollider>()->set_enabled(tappable);
}

}  // namespace

// Level 2 asks about the assault gun and level 3 about the sniper gun; at other levels nothing is
// due. Coins equal to the price are enough.
std::optional<GunKind> Purchasegun::due() {
    const int level = save::get_int(UpgradepageState::Levelsunlocked);
    if (level != kAssaultGuideLevel && level != kSniperGuideLevel) return std::nullopt;
    const gear::Gun& gun = gear::gun(level == kSniperGuideLevel ? GunKind::Sniper : GunKind::Assault, kGuidedGun);
    if (gear::owns(gun) || coins() < gun.price || saved_lives() < 1) return std::nullopt;
    return gun.kind();
}

void Purchasegun::describe(Fields& f) {
    f("Helparrow", Helparrow);
    // The index is the GunKind as a number, sniper 0 and assault 1, which is how run_step picks
    // the controls.
    f("ProfileSniperbtn", guns_[0].summary_card);
    f("ProfileAssaultbtn", guns_[1].summary_card);
    f("sniper_tiles", guns_[0].tiles);
    f("assault_tiles", guns_[1].tiles);
    f("Buybtn", Buybtn);
    f("Startmissionbtn", Startmissionbtn);
    f("Scopeupgrade", Scopeupgrade);
    f("Ammoupgrade", Ammoupgrade);
    f("Silenceupgrade", Silenceupgrade);
    f("others", others_);
}

void Purchasegun::on_start() {
    tween::fade(Helparrow, {.a = 0, .time = kSnap});
}

void Purchasegun::advance(GunKind kind, Step step) {
    if (!Mee || Mee->Issniper != (kind == GunKind::Sniper)) return;
    Mee->Issniper ? Mee->Purchasesniper(step) : Mee->Purchaseassault(step);
}

void Purchasegun::Purchasesniper(int step) {
    if (object().is_active()) log::info("Count {}", Helpcount);
    run_step(GunKind::Sniper, step);
}

void Purchasegun::Purchaseassault(int step) {
    run_step(GunKind::Assault, step);
}

void Purchasegun::run_step(GunKind kind, int step) {
    if (!object().is_active()) return;
    // Recorded even for a step out of range: 5 sets the count and changes nothing else.
    Helpcount = step;
    if (step < SummaryCard || step > StartMission) return;

    const ArrowPose& pose = step == SummaryCard ? kAtSummary[static_cast<int>(kind)] : kLaterPoses[step - 1];
    Helparrow->set_euler({0, 0, pose.angle});
    if (step == SummaryCard) {
        // The page lies far behind the origin, so the first place too is taken from the guide's own object, which keeps
        // the arrow in front of the summary's cards.
        Helparrow->set_local_position(place_of(pose));
    } else {
        // Ends the previous step's move and fade, which could otherwise still be waiting and
        // disturb the new ones.
        tween::stop(Helparrow);
        tween::move(Helparrow, {.all = place_of(pose), .time = 0.15f, .delay = 0.25f, .local = true});
        tween::fade(Helparrow, {.a = 0, .time = kSnap});
        tween::fade(Helparrow, {.a = 1, .time = pose.fade_time, .delay = pose.fade_delay});
    }

    const GunControls& controls = guns_[static_cast<int>(kind)];
    switch (step) {
        case SummaryCard: Disablecolliders(); return set_tappable(controls.summary_card, true);
        case SecondGun: return set_tappable(controls.tiles.at(kGuidedGun), true);
        // Equip locks the summary card too, then does the same as Buy: the tile is locked and the
        // buy button open, since one button serves for both.
        case Equip: set_tappable(controls.summary_card, false); [[fallthrough]];
        case Buy: set_tappable(controls.tiles.at(kGuidedGun), false); return set_tappable(Buybtn, true);
        case StartMission: return set_tappable(Startmissionbtn, true);
    }
}

void Purchasegun::Disablecolliders() {
    for (const ObjectRef& control : others_) set_tappable(control, false);
    for (const ObjectRef& control : {Buybtn, Startmissionbtn}) set_tappable(control, false);
    // These are locked by a size of zero, while their colliders stay enabled.
    for (const ObjectRef& upgrade : {Scopeupgrade, Ammoupgrade, Silenceupgrade})
        upgrade->get<BoxCollider>()->set_size(Vec3(0));
    for (const GunControls& controls : guns_) {
        set_tappable(controls.summary_card, false);
        for (const ObjectRef& tile : controls.tiles) set_tappable(tile, false);
    }
}

}  // namespace holdover
