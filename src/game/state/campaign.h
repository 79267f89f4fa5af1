#pragma once

namespace holdover {

// Starts a level as the menu would, owning the gear that the campaign has paid for by then.
void start_level_as_in_campaign(int level);

}  // namespace holdover
