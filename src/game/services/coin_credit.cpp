/*
 * Adds coins to the saved balance first and raises CoinsAdded second, so that listeners read the
 * new amount.
 */
#include "game/services/coin_credit.h"

#include "game/state/save_data.h"

namespace holdover {

void CallbacksController::AddCoinsNew(int tcoins) {
    add_saved(UpgradepageState::Earnedcash, tcoins);
    CoinsAdded();
}

}  // namespace holdover
