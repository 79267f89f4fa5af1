/*
 * Runs three kit panels from one table, kShelves, which supplies the prices, button names and
 * timing for each kind. A released tap goes from on_frame to Clickcontrol, which matches the
 * object's name and either buys a pack or closes the panel. In a level, open hides the controls
 * and schedules the pause, while close restarts time and schedules Showcontrols. The panel moves
 * and fades run in real time, since game time may stand still while a panel is up.
 */
#include "game/loadout/buyclick.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/loadout/page_parts.h"
#include "game/state/gear.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

struct Shelf {
    const gear::Kit& kit;
    const char* status;
    const char* root_field;
    const char* balance_field;
    // A pack's button is named by this and the number of kits in the pack.
    std::string_view buy_prefix;
    std::string_view close_button;
    // The level runs on this long after the panel opens.
    float pause_delay;

    std::string button_name(int pack) const { return std::string(buy_prefix) + std::to_string(pack); }
};

// Indexed by Buyclick::Kind, so the rows must stay in the order knives, grenades, medikits.
const Shelf kShelves[] = {
    {gear::kKnives, "Knife", "Knifesset", "Avalilableamount", "Buyknife", "Knifeclose", 0.35f},
    {gear::kGrenades, "Bomb", "Bombset", "BAvailableamount", "Buybomb", "Bombclose", 0.3f},
    {gear::kMedikits, "Medikit", "Medikit", "MAvailableamount", "Buymedikit", "Medikitclose", 0.3f},
};

// Each kit needs at least this many prices, as on_start and buy read prices[pack - 1] for packs 1
// to 3.
constexpr int kPacks = 3;
// Doubles as the sold flag: buy writes it over the price and turns away a button that already
// shows it.
constexpr const char* kSold = "Equipped";
constexpr float kPanelParkingHeight = 10;
constexpr float kBackdropParkingHeight = 20;
constexpr float kFadeDelay = 0.15f;
constexpr float kHandBackDelay = 0.3f;

void snap_to_height(ObjectRef object, float y) {
    tween::move(object, {.y = y, .time = 0.01f, .real_time = true});
}

void fade_panel(ObjectRef panel, float alpha) {
    tween::fade(panel, {.a = alpha, .time = 0.1f, .delay = kFadeDelay, .ease = Ease::Linear, .real_time = true});
}

TextMesh& label_of(Object& button) {
    return *button.child("Count")->get<TextMesh>();
}

}  // namespace

void Buyclick::describe(Fields& f) {
    f("Cam", Cam);
    f("Blackbg", Blackbg);
    for (int kind = 0; kind < KindCount; ++kind) {
        f(kShelves[kind].root_field, panels_[kind].root);
        f(kShelves[kind].balance_field, panels_[kind].balance);
    }
    f("open_sound", open_sound_);
    f("close_sound", close_sound_);
    f("bought_sound", bought_sound_);
    f("refused_sound", refused_sound_);
}

void Buyclick::on_start() {
    for (int kind = 0; kind < KindCount; ++kind) {
        const Shelf& shelf = kShelves[kind];
        const ObjectRef root = panels_[kind].root;
        tween::fade(root, {.a = 0, .time = 0.01f, .real_time = true});
        for (int pack = 1; pack <= kPacks; ++pack)
            label_of(*root->descendant(shelf.button_name(pack))).text = std::to_string(shelf.kit.prices[pack - 1]);
    }
}

void Buyclick::on_frame() {
    if (const ObjectRef under = released_over(Cam->object(), Cam->culling)) Clickcontrol(*under);
}

void Buyclick::Clickcontrol(Object& Hitobject) {
    for (const Kind kind : {Knives, Grenades, Medikits}) {
        const Shelf& shelf = kShelves[kind];
        for (int pack = 1; pack <= kPacks; ++pack)
            if (Hitobject.name == shelf.button_name(pack)) return buy(kind, Hitobject, pack);
        if (Hitobject.name != shelf.close_button) continue;
        // Closed is sent only for a tap on the close button; Knifedown, Bombdown and Medikitdown
        // call close directly and send nothing.
        close(kind);
        Buttonanim(Hitobject);
        tapped(News::Closed);
    }
}

// The pause still comes after a quick purchase: with the controls hidden, the player could not defend himself.
void Buyclick::buy(Kind kind, Object& button, int pack) {
    if (label_of(button).text == kSold) return;
    const gear::Kit& kit = kShelves[kind].kit;
    const bool paid = spend_coins(kit.prices[pack - 1]);
    if (paid) {
        // The pack number is also the amount added: pack 3 costs prices[2] and adds 3 to the
        // stock.
        add_saved(kit.stock_key, pack);
        label_of(button).text = kSold;
        button.child("Coin")->set_active(false);
        button.child("Sold")->set_active(true);
        // The balance follows the purchase: left as it opened, it would show coins already spent.
        panels_[kind].balance->text = std::to_string(coins());
    }
    Buttonanim(button);
    play_on(object(), paid ? bought_sound_ : refused_sound_);
    // Sent last, so that a listener finds the stock, label and balance already updated.
    tapped(paid ? News::Bought : News::Refused);
}

// Unlike the panels, the press keeps game time: in a paused level it plays once time runs again.
void Buyclick::Buttonanim(Object& button) {
    tween::punch_scale(button, {.x = -0.05f, .y = -0.05f, .time = 0.75f});
}

void Buyclick::open(Kind kind) {
    const Panel& panel = panels_[kind];
    panel.balance->text = std::to_string(coins());
    // It may still be on its way out.
    tween::stop(panel.root);
    snap_to_height(Blackbg, 0);
    snap_to_height(panel.root, 0);
    fade_panel(panel.root, 1);
    play_on(object(), open_sound_);
    Buystatus = kShelves[kind].status;
    // Without a HUD, as in the menu, there are no controls to hide and time is left alone.
    if (!UIcontrol::Mee) return;

    UIcontrol::Mee->Disablecontrols();
    game_time::set_scale(1);
    // Drops a pause still waiting from an earlier opening, so the delay counts from this one.
    cancel(&Buyclick::Maketimeidle);
    after(kShelves[kind].pause_delay, &Buyclick::Maketimeidle);
    Player::Mee->hide_target_icons();
}

void Buyclick::Maketimeidle() {
    game_time::set_scale(0);
}

void Buyclick::close(Kind kind) {
    game_time::set_scale(1);
    put_away(kind);
    play_on(object(), close_sound_);
    if (UIcontrol::Mee) after(kHandBackDelay, &Buyclick::Showcontrols);
}

void Buyclick::put_away(Kind kind) {
    const ObjectRef root = panels_[kind].root;
    snap_to_height(Blackbg, kBackdropParkingHeight);
    // The fade ends 0.25 s after the call and this move 0.5 s after it, so the panel is invisible
    // for the last part of its way.
    tween::move(root, {.y = kPanelParkingHeight, .time = 0.35f, .delay = kFadeDelay, .real_time = true});
    fade_panel(root, 0);
    // A knife panel closed 0.2 s after opening still has a pause due 0.15 s later, which would
    // freeze the level with no panel up.
    cancel(&Buyclick::Maketimeidle);
    Buystatus = kNoPanel;
}

void Buyclick::Showcontrols() {
    game_time::set_scale(1);
    // The level ran on for a moment after opening, so the player may have died meanwhile. The
    // controls then stay hidden and all the panels go. put_away is used because close would
    // schedule this method again.
    if (Player::Mee->Isplayerdead) {
        for (const Kind kind : {Medikits, Knives, Grenades}) put_away(kind);
        return;
    }
    UIcontrol::Mee->Checkvalues();
    UIcontrol::Mee->return_to_play();
}

}  // namespace holdover
