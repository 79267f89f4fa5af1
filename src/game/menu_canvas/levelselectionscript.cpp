/*
 * Runs the page where the player chooses a level and reads its briefing. Opening goes through
 * lay_out, which reads the highest unlocked level, sets the tiles and the marker from it and
 * briefs that level; a tap on a tile briefs another one and selects it in the campaign.
 * MenuOffers::briefing_is_open has to follow the popup, so it is cleared both when the popup
 * closes and when the page is disabled. On the way out the loading overlay covers the change, and
 * the next page opens after kPageChangeSeconds.
 */
#include "game/menu_canvas/levelselectionscript.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/menu_canvas/upgradescript.h"
#include "game/services/ad_wrapper.h"
#include "game/services/offers.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

const Vec3 kMarkerPlace{0, 50, 0};

// The row moves in steps of five levels.
float scroll_value_for(int level) {
    // The integer division drops the remainder on purpose: level 12 gives 2 steps and so 0.1.
    // Levels 1 to 4 give 0, which the clamp raises to 0.05, and from level 100 on the value stays
    // at 1.
    constexpr int kLevelsPerStep = 5;
    constexpr float kStep = 0.05f;
    return std::clamp(static_cast<float>(level / kLevelsPerStep) * kStep, kStep, 1.0f);
}

void attach(Object& mark, ObjectRef item, Vec3 place) {
    mark.set_parent(item, false);
    mark.set_local_position(place);
}

}  // namespace

void Levelselectionscript::describe(Fields& f) {
    f("LevelSelectPopup", LevelSelectPopup);
    f("Playericonobj", Playericonobj);
    f("cursor", cursor);
    f("Unlockeditem", Unlockeditem);
    f("Lockeditem", Lockeditem);
    f("won_tile", won_tile);
    f("Locationnametext", Locationnametext);
    f("Killnametext", Killnametext);
    f("Findnametext", Findnametext);
    f("Rewardtext", Rewardtext);
    f("level_text", level_text);
    f("Themeimg", Themeimg);
    f("Enemyiconimg", Enemyiconimg);
    f("_Horizontalbar", _Horizontalbar);

    f.handler("ClickedOnUnlockedLevel", this, &Levelselectionscript::ClickedOnUnlockedLevel);
    f.handler("CloseLevelSelpopup", this, &Levelselectionscript::CloseLevelSelpopup);
    f.handler("ShowUpgradePage", this, &Levelselectionscript::ShowUpgradePage);
    f.handler("GotoMenuPage", this, &Levelselectionscript::GotoMenuPage);
}

void Levelselectionscript::on_create() {
    Obj = this;
    HidePage();
}

// The briefing goes with the page.
void Levelselectionscript::on_disable() {
    MenuOffers::briefing_is_open = false;
}

void Levelselectionscript::Levelselectionup() {
    log::info("---- LevelSelection SelectedLevel={}", campaign::highest_unlocked());
    ShowPage();
    // This has to come before the selection below, because it refreshes Highestlevelunlocked. The
    // page may have been primed already, but laying it out again costs no correctness and serves
    // callers that did not prime it.
    lay_out();
    log::error("------- Highestlevelunlocked : {}", Highestlevelunlocked);
    campaign::select(Highestlevelunlocked);
    Playbuttonsound();
    Menuscript::Obj->PlayLevelselectionpopupsound();
    Menuscript::Obj->PlayLevelSelectionsound();
}

void Levelselectionscript::prime() {
    lay_out();
    ui::prepare_pictures(object());
}

void Levelselectionscript::lay_out() {
    Highestlevelunlocked = campaign::highest_unlocked();
    show_progress();
    brief(Highestlevelunlocked);
    _Horizontalbar->set_value(scroll_value_for(Highestlevelunlocked));
}

void Levelselectionscript::show_progress() {
    // It passes the last level once that has been won.
    const int first_not_won = save::get_int(UpgradepageState::Levelsunlocked);
    // Levels count from 1 and the vectors from 0. With 7 as the highest unlocked level, tiles 1 to
    // 7 show and the locked ones from 8 on. Unlockeditem must be at least as long as Lockeditem,
    // or at() throws.
    for (int level = 1; level <= std::ssize(Lockeditem); ++level) {
        Object& tile = *Unlockeditem.at(level - 1);
        tile.set_active(level <= Highestlevelunlocked);
        Lockeditem[level - 1]->set_active(level > Highestlevelunlocked);
        if (level < first_not_won) tile.get<Image>()->sprite = won_tile;
    }
    // As a child of the tile, the marker moves along with the row.
    attach(*Playericonobj, Unlockeditem.at(Highestlevelunlocked - 1), kMarkerPlace);
}

void Levelselectionscript::ClickedOnUnlockedLevel(int LevelNumber) {
    brief(LevelNumber);
    campaign::select(LevelNumber);
    // The click is not cut off by the popup's sound, since Stopallsounds leaves the Click source
    // alone.
    Playbuttonsound();
    Menuscript::Obj->PlayLevelselectionpopupsound();
}

void Levelselectionscript::brief(int LevelNumber) {
    const campaign::LevelInfo level = campaign::level_info(LevelNumber);
    LevelSelectPopup->set_active(true);
    MenuOffers::briefing_is_open = true;
    level_text->text = fmt::format("LEVEL {}", LevelNumber);
    Locationnametext->text = upper_case(level.location);
    Themeimg->sprite = Asset<Sprite>::named(level.picture);
    Enemyiconimg->sprite = Asset<Sprite>::named(level.task_icon);
    Killnametext->text = upper_case(level.kill_text);
    Findnametext->text = upper_case(level.find_text);
    Rewardtext->text = std::to_string(level.reward);
    attach(*cursor, Unlockeditem.at(LevelNumber - 1), {});
}

// The level stays selected in the campaign, so the upgrade page can follow without choosing it
// again.
void Levelselectionscript::CloseLevelSelpopup() {
    LevelSelectPopup->set_active(false);
    MenuOffers::briefing_is_open = false;
    Playbuttonsound();
}

void Levelselectionscript::ShowUpgradePage() {
    showint();
    CloseLevelSelpopup();
    leave();
    Upgradescript::Obj->prime();
    Upgradescript::Obj->after(kPageChangeSeconds, &Upgradescript::Upgradeup);
}

void Levelselectionscript::GotoMenuPage() {
    leave();
    Menuscript::Obj->after(kPageChangeSeconds, &Menuscript::Menuup);
}

void Levelselectionscript::leave() {
    // The overlay goes up before the page is hidden, so that the bare menu does not show in
    // between.
    Menuscript::Obj->ShowandHideLoading();
    LevelselectionDown();
    Playbuttonsound();
}

void Levelselectionscript::showint() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
}

}  // namespace holdover
