#pragma once

#include <vector>

#include "game/menu_canvas/menuscript.h"
#include "game/state/lives.h"

// The pages that open over the others. Each hides itself when it is created.
namespace holdover {

class Settingsscript : public CanvasPage {
public:
    static inline Ref<Settingsscript> Obj;

    void describe(Fields& f) override;
    void on_create() override;

    void Settingsup();
    void SettingsDown() { HidePage(); }
    void EnableSetnow(int Indexvalueis);
    void Closeset() { EnableSetnow(kMainPanel); }
    void SoundOnClicked() { switch_sound(true); }
    void SoundOffClicked() { switch_sound(false); }
    void PrivacyClick();
    void MoreGameClick() { Menuscript::Obj->MoreGamesClick(); }

private:
    static constexpr int kMainPanel = 0;

    void EnableSetstaus(int indexvalue);
    void CheckButtonStatus();
    void switch_sound(bool on);

    std::vector<ObjectRef> Allsets;
    std::vector<Ref<AudioSource>> Allaudio;
    Ref<Image> Soundonbtn, Soundoffbtn;
    // For the chosen sound button and for the other.
    Asset<Sprite> onImg, offImg;
    Ref<Label> version_text;
};

// The coin page; it also keeps the top bar's counter.
class Storescript : public CanvasPage {
public:
    static inline Ref<Storescript> Obj;

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;

    void CheckAvailablecash();
    void Showpage() { ShowPage(); }
    void Closepage() { HidePage(); }

private:
    Ref<Label> Availablecash, Availablecashtopbar;
};

// The lives page; it also keeps the top bar's counter.
class Energyscript : public CanvasPage, public EnergyscriptState {
public:
    static inline Ref<Energyscript> Obj;

    void describe(Fields& f) override;
    void on_create() override;
    void on_frame() override;

    void Showpage();
    void Hidepage();
    void Checkbars(int Barnumber);
    void Checkenergiesnow();
    void Decreaseenergy() { Checkbars(Energycount); }
    void Increaseenergy();
    void Watchvideobuttonclicked();

private:
    void follow_lives(int) { Checkenergiesnow(); }

    std::vector<ObjectRef> Energybars;
    // The countdown; UpdateLives writes it.
    Ref<Label> Energytimervalue;
    std::vector<Ref<Label>> count_texts;
};

}  // namespace holdover
