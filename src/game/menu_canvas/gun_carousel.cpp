#include "game/menu_canvas/gun_carousel.h"

#include <fmt/core.h>

#include "engine/ui/widgets.h"
#include "game/menu_canvas/gunupgradesetup.h"
#include "game/menu_canvas/menu_widgets.h"
#include "game/menu_canvas/upgradescript.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

using gear::Upgrade;

constexpr Upgrade kLines[] = {Upgrade::Magazine, Upgrade::Scope, Upgrade::Silencer};

// What fills a bar. A narrower view and a shorter reload are better.
constexpr float kGreatestPower = 410, kMostRounds = 60, kFullStability = 100, kNarrowestView = 6;
constexpr float kQuickestReload = 2, kSlowestReload = 3.5f;

std::string note_on(const gear::Gun& gun, Upgrade line) {
    if (gun.steps(line).empty()) return "Not for this gun";
    const gear::Step* next = gear::next_step(gun, line);
    if (line == Upgrade::Silencer) return next ? "Shots go unheard" : "Fitted";
    if (!next) return "Fully upgraded";
    const gear::GunStats now = gear::stats_of(gun);
    return line == Upgrade::Magazine ? fmt::format("From {} to {} rounds", now.rounds, next->value)
                                     : fmt::format("View from {}° to {}°", now.field_of_view, next->value);
}

}  // namespace

// By the root, so that the weakest guns still differ visibly.
float power_share(int power) {
    return std::sqrt(static_cast<float>(power) / kGreatestPower);
}

float magazine_share(int rounds) {
    return static_cast<float>(rounds) / kMostRounds;
}

Ref<GunCarousel> GunCarousel::of(gear::GunKind kind) {
    if (kind == gear::GunKind::Sniper) return Sniperscript::Obj.get();
    return Assaultscript::Obj.get();
}

void GunCarousel::describe(Fields& f) {
    Carousel::describe(f);
    f("_Itemupgraderef", _Itemupgraderef);
    f("type_text", type_text);
    f("upgrade_notes", upgrade_notes);
    f("upgrade_bars", upgrade_bars);
    f.handler("ItemUpgradepurchase", this, &GunCarousel::ItemUpgradepurchase);
}

void GunCarousel::on_enable() {
    turn_to(gear::equipped(kind_).index());
}

void GunCarousel::turn_to(int index) {
    indexvalue = index;
    CheckItems();
}

Carousel::Offer GunCarousel::offer() {
    return {gun().price, equip_caption(&gun() == &gear::equipped(kind_))};
}

void GunCarousel::show_item() {
    for (int i = 0; i < std::ssize(_Itemupgraderef); ++i) _Itemupgraderef[i]->object().set_active(i == indexvalue);
    _Itemupgraderef.at(indexvalue)->Checkvalues();
    type_text->text = upper_case(gun().type_name());

    const gear::GunStats stats = gear::stats_of(gun());
    show_bars({power_share(stats.power), magazine_share(stats.rounds),
               static_cast<float>(stats.stability) / kFullStability,
               kNarrowestView / static_cast<float>(stats.field_of_view),
               (kSlowestReload - stats.reload_time) / (kSlowestReload - kQuickestReload)});
    for (const Upgrade line : kLines) show_upgrade(line);
    if (Upgradescript::Obj) Upgradescript::Obj->CheckSelectedStatus();
}

void GunCarousel::show_upgrade(Upgrade line) {
    const auto levels = static_cast<float>(gun().steps(line).size());
    const auto bought = static_cast<float>(gear::level_of(gun(), line));
    upgrade_notes.at(static_cast<int>(line))->text = note_on(gun(), line);
    slide_fill(upgrade_bars.at(static_cast<int>(line)), levels > 0 ? bought / levels : 0);
}

void GunCarousel::ItemUpgradepurchase(int Upgradeindexvalue) {
    if (Upgradeindexvalue < 0 || Upgradeindexvalue >= std::ssize(kLines)) return;
    Menuscript::Obj->answer_purchase(_Itemupgraderef.at(indexvalue)->purchase(kLines[Upgradeindexvalue]));
    CheckItems();
    Playbuttonsound();
}

void Sniperscript::SelectGun(int Indexnumber) {
    constexpr int kOwned = 1, kChosen = 2;
    const char* rifles = UpgradepageState::Snippergunsunlocked;
    for (int index = 0; index < kItemCount; ++index)
        if (item_digit(rifles, index) == kChosen) set_item_digit(rifles, index, kOwned);
    set_item_digit(rifles, Indexnumber, kChosen);
}

}  // namespace holdover
