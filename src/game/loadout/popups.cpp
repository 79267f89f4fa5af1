/*
 * Opens, closes and redraws two popups by tweens. The lives popup compares its count with the
 * saved lives in each frame and redraws its numbers and bars when they differ; opening and closing
 * slide the whole set and fade its pieces from one table. The gifts popup switches its own object
 * on and off instead, so closing waits for the fade to end before Hide runs.
 */
#include "game/loadout/popups.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/loadout/page_parts.h"
#include "game/state/labels.h"
#include "game/state/lives.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kClosedEnergyY = 50;
constexpr int kMostBarsByKey = 6;
constexpr float kBadgeAsideY = -46.4f;

}  // namespace

struct Energuypage::Piece {
    const char* field;
    ObjectRef Energuypage::*object;
    // Before it fades in.
    float delay;
};

// A row serves describe, Energyup and Energydown alike, so a new piece needs only its member and a
// row here. The delays rise from 0.15 to 0.35 s, which brings the pieces in one after another.
const Energuypage::Piece Energuypage::kPieces[] = {
    {"Energybg", &Energuypage::Energybg, 0.15f},        {"Popupbg", &Energuypage::Popupbg, 0.2f},
    {"Energyiconbg", &Energuypage::Energyiconbg, 0.2f}, {"Timerbg", &Energuypage::Timerbg, 0.25f},
    {"Askfriends", &Energuypage::Askfriends, 0.25f},    {"Watchvider", &Energuypage::Watchvider, 0.3f},
    {"Closebtn", &Energuypage::Closebtn, 0.35f},        {"Mailbox", &Energuypage::Mailbox, 0.35f},
};

void Energuypage::describe(Fields& f) {
    f("Energyset", Energyset);
    for (const Piece& piece : kPieces) f(piece.field, this->*piece.object);
    f("Energybars", Energybars);
    f("Clickparticle", Clickparticle);
    f("count_texts", count_texts_);
}

void Energuypage::on_create() {
    Mee = this;
    follow_saved_lives();
}

void Energuypage::on_start() {
    fade_children(*Energyset, 0, kSnap, 0.01f);
}

void Energuypage::on_frame() {
    if (Energycount != saved_lives()) follow_saved_lives();
    if (input::key_down(Key::Up)) Increaseenergy();
    if (input::key_down(Key::Down)) Decreaseenergy();
}

void Energuypage::follow_saved_lives() {
    Energycount = saved_lives();
    for (const ObjectRef& text : count_texts_) show_text(text, std::to_string(Energycount));
    Checkbars(Energycount);
}

void Energuypage::Checkbars(int Barnumber) {
    log::info("Count {}", Barnumber);
    Clickparticle->set_active(true);
    // A count of 3 lights bars 0 to 2, and a count above the maximum lights them all.
    for (int bar = 0; bar < std::ssize(Energybars); ++bar)
        Energybars[bar]->set_active(bar < Barnumber || Barnumber > CountTimer::MAX_NO_OF_LIVES);
}

void Energuypage::Checkenergiesnow() {
    Checkbars(saved_lives());
}

void Energuypage::Decreaseenergy() {
    Checkbars(Energycount);
}

// Leaves the lives alone and only redraws the bars; a count of 9 is drawn as 6.
void Energuypage::Increaseenergy() {
    Checkbars(std::min(Energycount, kMostBarsByKey));
}

void Energuypage::Energyup() {
    Checkenergiesnow();
    tween::move(Energyset, {.y = 0, .time = 0.1f, .delay = 0.15f, .ease = Ease::Linear});
    for (const Piece& piece : kPieces)
        tween::fade(this->*piece.object, {.a = 1, .time = 0.1f, .delay = piece.delay, .ease = Ease::Linear});
}

void Energuypage::Energydown() {
    // The pieces fade from 0.3 to 0.45 s, so they are already invisible when the set moves off at
    // 0.5 s.
    tween::move(Energyset, {.y = kClosedEnergyY, .time = 0.1f, .delay = 0.5f, .ease = Ease::Linear});
    for (const Piece& piece : kPieces)
        tween::fade(this->*piece.object, {.a = 0, .time = 0.15f, .delay = 0.3f, .ease = Ease::Linear});
    Checkenergiesnow();
}

void GiftsPopUp::describe(Fields& f) {
    f("giftsBtn", giftsBtn);
    f("gifts", gifts);
}

void GiftsPopUp::on_create() {
    Instance = this;
    tween::rotate(giftsBtn->children().at(0),
                  {.z = -10, .time = 1, .ease = Ease::Linear, .loop = tween::Loop::PingPong});
    CheckGiftsAvail();
    tween::fade(object(), {.a = 0, .time = kSnap});
    Hide();
    // Taken before SetInUpgradePos can move the badge, as SetGiftOrgPos returns it to this place.
    getGiftOrgPos();
}

void GiftsPopUp::Show() {
    object().set_active(true);
    float delay = 0.25f;
    for (const ObjectRef& gift : gifts) {
        // It may have been put away half grown.
        tween::stop(gift);
        // The growth from nothing ends at the scale the gift has when it starts, so full size must
        // be restored first.
        gift->set_local_scale(Vec3(1));
        tween::scale_from(gift, {.all = Vec3(0), .time = 0.4f, .delay = delay, .ease = Ease::OutBack});
        // The gifts start to grow at 0.25, 0.35, 0.45 s and so on, in list order.
        delay += 0.1f;
    }
    tween::fade(object(), {.a = 1, .time = 0.5f});
    CheckGiftsAvail();
}

void GiftsPopUp::Close() {
    // The object stays active through the 0.6 s of delay and fade, and Hide then switches it off.
    tween::fade(object(), {.a = 0, .time = 0.3f, .delay = 0.3f, .on_complete = bound(&GiftsPopUp::Hide)});
}

void GiftsPopUp::Hide() {
    // A second closing that is still waiting would shut the popup when it next opens.
    tween::stop(object());
    object().set_active(false);
}

void GiftsPopUp::CheckGiftsAvail() {
    giftsBtn->set_active(false);
}

void GiftsPopUp::getGiftOrgPos() {
    giftOrgPos = giftsBtn->local_position();
}

void GiftsPopUp::SetInUpgradePos() {
    tween::move(giftsBtn, {.y = kBadgeAsideY, .time = 1, .delay = 2, .local = true});
}

void GiftsPopUp::SetGiftOrgPos() {
    giftsBtn->set_local_position(giftOrgPos);
    log::info("Set GiftBtnOrgPos..");
}

}  // namespace holdover
