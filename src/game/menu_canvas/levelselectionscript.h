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

    // Opens on the highest unlocked level.
    void Levelselectionup();
    void LevelselectionDown() { HidePage(); }

    void ClickedOnUnlockedLevel(int LevelNumber);
    void CloseLevelSelpopup();
    void ShowUpgradePage();
    void GotoMenuPage();
    void showint();

private:
    void show_progress();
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
