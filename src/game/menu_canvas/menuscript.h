#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class AudioClip;
class AudioSource;
class Energyscript;
class Image;
class Label;
class Settingsscript;
class Sprite;
class Storescript;

// Pages change behind the loading overlay, which shows for this long.
constexpr float kPageChangeSeconds = 0.25f;

// A page of the canvas menu: an object that is shown or hidden as a whole.
class CanvasPage : public Component {
public:
    void ShowPage() { object().set_active(true); }
    void HidePage() { object().set_active(false); }
    // The hub's click, if there is a hub.
    static void Playbuttonsound();
    static int GetAvailablecash();
};

// The hub: the first page, and the owner of what all pages share, namely the camera, the overlay and the sounds.
class Menuscript : public Component {
public:
    static inline Ref<Menuscript> Obj;
    // The hub has been shown in this run, so the menu opens on the level page.
    static inline bool Isseen = false;

    // Does not test the balance.
    static void Deductcash(int Cash);
    // Takes the price if the balance covers it, and otherwise draws the eye to the coin counter.
    static bool charge(int price);

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;

    void Menuup();
    void Menudown() { object().set_active(false); }

    void StartTutorial();
    void ShowLevelSelectionPage();
    void ShowUpgradepage();
    void ShowSettingspage();
    void ShowStorepage();
    void ShowEnergypage();
    void MoreGamesClick();
    void Promoton();
    // There are no achievements or leaderboards yet.
    void ShowAchievements() {}
    void ShowLeaderboard() {}

    void ShowLoading();
    void Hideloading() { Loadingobj->set_active(false); }
    void ShowandHideLoading();

    void Playbuttonsound() { play(Click); }
    void PlayMenusound() { play_alone(MenuMusic); }
    void PlayLevelSelectionsound() { play_alone(PageMusic); }
    void PlayUpgradesound() { play_alone(PageMusic); }
    void PlayLevelselectionpopupsound();
    void Stopallsounds();
    // The till's ring for a sale, a shake of the coin counter for a refusal.
    void answer_purchase(bool sold);

private:
    enum Source { MenuMusic, PageMusic, PopupSound, Click };

    void fly_camera();
    void leave_hub();
    void play(Source source);
    void play_alone(Source source);
    void resume_page_music();

    ObjectRef Loadingobj;
    Ref<Image> Loadingimg;
    std::vector<Asset<Sprite>> Loadingimgs;
    std::vector<std::string> LoadingTexts;
    Ref<Label> LoadingText;

    Ref<Settingsscript> _Settingsref;
    Ref<Storescript> _Stroreref;
    Ref<Energyscript> _Energyref;
    Ref<Label> _Lastunlockedlevl;
    ObjectRef Cameraobj;
    // For development: a full purse.
    bool isTest = false;
    // In the order of Source.
    std::vector<Ref<AudioSource>> Allsources;
    Asset<AudioClip> purchase_sound;

    // Until the tutorials are done, the first takes the place of the second.
    ObjectRef first_run_buttons, usual_buttons;
    ObjectRef promotion_button, coin_counter, top_bar;
};

}  // namespace holdover
