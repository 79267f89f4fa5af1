/*
 * Drives the settings, coin store and energy pages of the menu. Each sets its Obj and fills its
 * widgets when created, then hides itself until it is called up. The widgets only mirror state
 * kept elsewhere, namely the mute flag, the coins and the saved lives, so after a change they are
 * filled again from that source. The store and energy pages also subscribe to events, because
 * coins and lives can change without a tap on the page itself.
 */
#include "game/menu_canvas/small_pages.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/combat/helpers.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_credit.h"
#include "game/state/save_data.h"
#include "platform/device.h"

namespace holdover {
namespace {

constexpr int kMostBarsOnIncrease = 6;

}  // namespace

void Settingsscript::describe(Fields& f) {
    f("Allsets", Allsets);
    f("Allaudio", Allaudio);
    f("Soundonbtn", Soundonbtn);
    f("Soundoffbtn", Soundoffbtn);
    f("onImg", onImg);
    f("offImg", offImg);
    f("version_text", version_text);

    f.handler("SettingsDown", this, &Settingsscript::SettingsDown);
    f.handler("EnableSetnow", this, &Settingsscript::EnableSetnow);
    f.handler("Closeset", this, &Settingsscript::Closeset);
    f.handler("SoundOnClicked", this, &Settingsscript::SoundOnClicked);
    f.handler("SoundOffClicked", this, &Settingsscript::SoundOffClicked);
    f.handler("PrivacyClick", this, &Settingsscript::PrivacyClick);
    f.handler("MoreGameClick", this, &Settingsscript::MoreGameClick);
}

void Settingsscript::on_create() {
    Obj = this;
    version_text->text = "Version " + device::version();
    CheckButtonStatus();
    HidePage();
}

void Settingsscript::Settingsup() {
    // Goes back to the main panel first, so that the page does not reopen on the panel left
    // showing last time.
    EnableSetstaus(kMainPanel);
    ShowPage();
}

void Settingsscript::EnableSetstaus(int indexvalue) {
    show_only(Allsets, indexvalue);
}

void Settingsscript::EnableSetnow(int Indexvalueis) {
    EnableSetstaus(Indexvalueis);
    Playbuttonsound();
}

// Ismute has the opposite sense of `on`, so the two being equal means a change: muted and asked
// for sound, or sounding and asked for silence. The buttons are drawn from Ismute and therefore
// come after the switch.
void Settingsscript::switch_sound(bool on) {
    // Only a change is saved; the sources and the buttons are set either way.
    if (PausescreenState::Ismute == on) set_sound_on(on);
    for (const Ref<AudioSource>& source : Allaudio) source->mute = !on;
    CheckButtonStatus();
    Playbuttonsound();
}

void Settingsscript::CheckButtonStatus() {
    // The two buttons always show opposite pictures: when muted, the sound-on button gets offImg
    // and the sound-off button gets onImg.
    Soundonbtn->sprite = PausescreenState::Ismute ? offImg : onImg;
    Soundoffbtn->sprite = PausescreenState::Ismute ? onImg : offImg;
}

void Settingsscript::PrivacyClick() {
    if (AdManager::instance) AdManager::instance->PrivayPolicyClick();
}

void Storescript::describe(Fields& f) {
    f("Availablecash", Availablecash);
    f("Availablecashtopbar", Availablecashtopbar);
    f.handler("Closepage", this, &Storescript::Closepage);
}

void Storescript::on_create() {
    Obj = this;
    CheckAvailablecash();
    // The top bar's balance is written here too, so it has to follow added coins even while the
    // store is closed. Spending reaches the same method through Menuscript::Deductcash.
    CallbacksController::CoinsAdded.add(this, &Storescript::CheckAvailablecash);
    HidePage();
}

void Storescript::on_enable() {
    CheckAvailablecash();
}

void Storescript::CheckAvailablecash() {
    Availablecash->text = Availablecashtopbar->text = std::to_string(coins());
}

void Energyscript::describe(Fields& f) {
    f("Energybars", Energybars);
    f("Energytimervalue", Energytimervalue);
    f("count_texts", count_texts);
    f.handler("Hidepage", this, &Energyscript::Hidepage);
    f.handler("Decreaseenergy", this, &Energyscript::Decreaseenergy);
    f.handler("Increaseenergy", this, &Energyscript::Increaseenergy);
    f.handler("Watchvideobuttonclicked", this, &Energyscript::Watchvideobuttonclicked);
}

void Energyscript::on_create() {
    Obj = this;
    CountTimer::UpdateTimerTextsEvent.add(this, &Energyscript::follow_lives);
    CountTimer::UpdateLivesTextEvent.add(this, &Energyscript::follow_lives);
    // Hidepage without its click: the menu is only opening, and nothing has been pressed.
    Checkenergiesnow();
    HidePage();
}

void Energyscript::on_frame() {
    if (!input::key_down(Key::Space)) return;
    // The count is the lives display's to keep: the bars show what it last said.
    CountTimer::Instance()->DecreaseLive();
    Decreaseenergy();
}

void Energyscript::Showpage() {
    ShowPage();
    Checkenergiesnow();
}

// Differs from the inherited HidePage only by the case of one letter, and adds the refresh and the
// click to it.
void Energyscript::Hidepage() {
    HidePage();
    Checkenergiesnow();
    Playbuttonsound();
}

void Energyscript::Checkbars(int Barnumber) {
    // With 3 lives the bars 0 to 2 are lit. A count beyond the number of bars lights them all, and
    // zero lights none.
    for (int i = 0; i < std::ssize(Energybars); ++i) Energybars[i]->set_active(i < Barnumber);
}

void Energyscript::Checkenergiesnow() {
    Checkbars(saved_lives());
    for (const Ref<Label>& count : count_texts) count->text = std::to_string(saved_lives());
}

void Energyscript::Increaseenergy() {
    // Changes the bars alone, at most six of them; the saved lives and the count texts stay as
    // they are, and the next Checkenergiesnow sets the bars by the saved lives again.
    Checkbars(std::min(Energycount, kMostBarsOnIncrease));
}

void Energyscript::Watchvideobuttonclicked() {
    if (AdManager::instance)
        AdManager::instance->ShowRewardVideoWithCallback([](bool watched) {
            // A video broken off gives no life. The callback captures nothing of this page and
            // goes through CountTimer, so it does not depend on the page when the video ends.
            if (watched) CountTimer::Instance()->AddLives(1);
        });
    Playbuttonsound();
}

}  // namespace holdover
