#pragma once

#include <vector>

#include "game/menu_canvas/menuscript.h"

namespace holdover {

class Scrollbar;

// The level page: a scrolling row of every level, and a popup that describes the chosen one.
class Levelselectionscript : public CanvasPage {
public:
    static inline Ref<Levelselectionscript> Obj;

    void describe(Fields& f) override;
    void on_create() override;
    void on_disable() override;

    // Opens on the highest unlocked level.
    void Levelselectionup();
    // Lays the page out as it will open and has its pictures rasterised meanwhile, for a page sure to open shortly.
    void prime();
    void LevelselectionDown() { HidePage(); }

    void ClickedOnUnlockedLevel(int LevelNumber);
    void CloseLevelSelpopup();
    void ShowUpgradePage();
    void GotoMenuPage();
    void showint();

private:
    void lay_out();
    void show_progress();
    // Describes the level in the popup, with the cursor on its tile.
    void brief(int LevelNumber);
    void leave();

    ObjectRef LevelSelectPopup;
    // Marks the highest unlocked level; the cursor marks the chosen one.
    ObjectRef Playericonobj, cursor;
    std::vector<ObjectRef> Unlockeditem, Lockeditem;
    // The tile of a level that has been won.
    Asset<Sprite> won_tile;
    Ref<Label> Locationnametext, Killnametext, Findnametext, Rewardtext, level_text;
    Ref<Image> Themeimg, Enemyiconimg;
    Ref<Scrollbar> _Horizontalbar;
    int Highestlevelunlocked = 1;
};

}  // namespace holdover
