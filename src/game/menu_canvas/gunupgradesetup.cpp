/*
 * Shows one gun's numbers and prices and sells its next upgrade levels. Levels live in saved
 * digits and nothing is cached here, so the gun, its stats and its next step are looked up again
 * each time. A sale pays, writes the digit and then calls Checkvalues, which redraws the labels
 * and publishes the new stats.
 */
#include "game/menu_canvas/gunupgradesetup.h"

#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/menu_canvas/gun_carousel.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {

using gear::Upgrade;

void Gunupgradesetup::describe(Fields& f) {
    f("Gunnumber", Gunnumber);
    f("Issnipergun", Issnipergun);
    f("Gunnametext", Gunnametext);
    f("Ammoscosttext", Ammoscosttext);
    f("Scopecosttext", Scopecosttext);
    f("Silencercosttext", Silencercosttext);
    f("AssignPowertext", AssignPowertext);
    f("AssignMagazinetext", AssignMagazinetext);
    f("AssignStabilitytext", AssignStabilitytext);
    f("AssignScopetext", AssignScopetext);
    f("AssignReloadtimetext", AssignReloadtimetext);
    f("Ammobutton", Ammobutton);
    f("Scopebutton", Scopebutton);
    f("Silencerbutton", Silencerbutton);

    f.handler("Purchasemagazines", this, &Gunupgradesetup::Purchasemagazines);
    f.handler("Purchasescopes", this, &Gunupgradesetup::Purchasescopes);
    f.handler("Purchasesilencers", this, &Gunupgradesetup::Purchasesilencers);
    f.handler("Clearsilencers", this, &Gunupgradesetup::Clearsilencers);
}

void Gunupgradesetup::on_frame() {
    if (input::key_down(Key::Space)) Checkvalues();
}

const gear::Gun& Gunupgradesetup::gun() const {
    // Gunnumber counts from 1 and gear from 0, so number 1 is index 0.
    return gear::gun(Issnipergun ? gear::GunKind::Sniper : gear::GunKind::Assault, Gunnumber - 1);
}

void Gunupgradesetup::Checkvalues() {
    const gear::GunStats stats = gear::stats_of(gun());
    // The guns of a tab share these labels, so a complete line rewrites them too: what the gun shown before left
    // there would be wrong for this one.
    show_text(Gunnametext, upper_case(gun().name));
    show_text(AssignPowertext, std::to_string(gear::shown_power(stats.power)));
    show_text(AssignMagazinetext, std::to_string(stats.rounds));
    show_text(AssignStabilitytext, fmt::format("{}%", stats.stability));
    show_text(AssignScopetext, std::to_string(stats.field_of_view));
    show_text(AssignReloadtimetext, fmt::format("{} sec", stats.reload_time));
    show_offer(Upgrade::Magazine, Ammoscosttext, Ammobutton);
    show_offer(Upgrade::Scope, Scopecosttext, Scopebutton);
    show_offer(Upgrade::Silencer, Silencercosttext, Silencerbutton);
    gear::publish_stats(gun());
}

void Gunupgradesetup::show_offer(Upgrade line, ObjectRef cost_text, ObjectRef button) const {
    const gear::Step* next = gear::next_step(gun(), line);
    show_text(cost_text, next ? std::to_string(next->cost) : gun().steps(line).empty() ? "N/A" : "EQUIP");
    if (button && button->get<Button>()) button->get<Button>()->interactable = next != nullptr;
}

bool Gunupgradesetup::purchase(Upgrade line) {
    const gear::Step* next = gear::next_step(gun(), line);
    const Ref<GunCarousel> carousel = GunCarousel::of(gun().kind());
    if (!next || (!gear::owns(gun()) && !carousel)) return false;
    const int Totalcash = coins();
    if (line == Upgrade::Magazine) log::info("Earned cash{}", Totalcash);
    // With 500 coins and a price of 500, a magazine or silencer passes this test but a scope is
    // refused; 501 coins are enough for it.
    if (line == Upgrade::Scope ? Totalcash <= next->cost : Totalcash < next->cost) {
        if (line == Upgrade::Magazine) log::info("No inventory");
        return false;
    }

    Menuscript::Deductcash(next->cost);
    // An unowned gun without a carousel was turned away above, so the reference is set whenever it
    // is used here.
    if (!gear::owns(gun())) carousel->BuyItem();
    // level_of still gives the old level at this point: a first purchase turns 0 into 1. The digit
    // has to be written before Checkvalues, or the labels, buttons and published stats would show
    // the level before the sale.
    set_item_digit(gear::upgrade_key(gun().kind(), line), gun().index(), gear::level_of(gun(), line) + 1);
    Checkvalues();
    return true;
}

void Gunupgradesetup::Clearsilencers(int Assignedgunnumber) {
    // The argument is an index from 0 and is passed on unchanged, unlike Gunnumber. This writes
    // the saved digit alone; the labels and published stats follow at the next Checkvalues.
    set_item_digit(gear::upgrade_key(gun().kind(), Upgrade::Silencer), Assignedgunnumber, 0);
}

}  // namespace holdover
