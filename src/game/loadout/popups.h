#pragma once

#include <vector>

#include "engine/scene/component.h"

// The two small popups of the world-space menu. The pages dispatch the taps on their buttons.
namespace holdover {

// The lives popup: one bar for each life.
class Energuypage : public Component {
public:
    static inline Ref<Energuypage> Mee;

    // Follows the saved lives.
    int Energycount = 0;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;

    void Checkbars(int Barnumber);
    void Checkenergiesnow();
    void Energyup();
    void Energydown();
    void Decreaseenergy();
    void Increaseenergy();

private:
    struct Piece;
    static const Piece kPieces[];

    void follow_saved_lives();

    ObjectRef Energyset, Energybg, Popupbg, Energyiconbg, Timerbg, Askfriends, Watchvider, Closebtn, Mailbox;
    std::vector<ObjectRef> Energybars;
    ObjectRef Clickparticle;
    std::vector<ObjectRef> count_texts_;
};

// Sits on the popup's own object, which is off while it is closed.
class GiftsPopUp : public Component {
public:
    static inline Ref<GiftsPopUp> Instance;

    // The badge with the rocking icon. No gift ever waits to be claimed, so it stays hidden.
    ObjectRef giftsBtn;

    void describe(Fields& f) override;
    void on_create() override;

    void Show();
    void Close();
    void SetInUpgradePos();
    void SetGiftOrgPos();

private:
    void Hide();
    void getGiftOrgPos();
    void CheckGiftsAvail();
    void Fade() {}
    void addGiftAmount() {}

    Vec3 giftOrgPos;
    std::vector<ObjectRef> gifts;
};

}  // namespace holdover
