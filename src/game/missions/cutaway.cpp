#include "game/missions/cutaway.h"

#include "game/combat/player.h"
#include "game/combat/ui_control.h"

namespace holdover {

void cut_to(Object& camera) {
    camera.set_active(true);
    if (Player::Mee) {
        Player::Mee->Maincam->set_active(false);
        Player::Mee->show_aim_cameras(false);
    }
    if (UIcontrol::Mee) UIcontrol::Mee->Disablecontrols();
}

}  // namespace holdover
