#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/state/gear.h"

namespace holdover {

// The first-purchase guide: an arrow leads from the summary through buying and equipping the second gun of one kind.
// Every control but the one it points at is locked until the menu is loaded again. It does nothing while its object
// is off.
class Purchasegun : public Component {
public:
    // What the arrow points at.
    enum Step { SummaryCard, SecondGun, Buy, Equip, StartMission };

    static inline Ref<Purchasegun> Mee;

    int Helpcount = SummaryCard;
    bool Issniper = false;
    ObjectRef Helparrow;

    // The guide that the player's progress calls for. There is none that could not be followed to its end, for want
    // of coins or of a life.
    static std::optional<gear::GunKind> due();

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_start() override;

    void Purchasesniper(int step);
    void Purchaseassault(int step);
    // That step of the guide, if one runs for this kind of gun.
    static void advance(gear::GunKind kind, Step step);

private:
    struct GunControls {
        ObjectRef summary_card;
        std::vector<ObjectRef> tiles;
    };

    void run_step(gear::GunKind kind, int step);
    void Disablecolliders();

    std::array<GunControls, 2> guns_;
    ObjectRef Buybtn, Startmissionbtn, Scopeupgrade, Ammoupgrade, Silenceupgrade;
    // The controls that the guide locks and never points at.
    std::vector<ObjectRef> others_;
};

}  // namespace holdover
