/*
 * Composes one line of text from a prefix and a saved count or the version, once on creation, so
 * later changes to the count do not show.
 */
#include "game/menu_world/readout.h"

#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/device.h"

namespace holdover {

void Readout::describe(Fields& f) {
    // The names stand in the order of Fact's entries.
    f.choice("fact", fact, {"kills", "headshots", "version"});
    f("prefix", prefix);
}

void Readout::on_create() {
    const auto show = [&](const std::string& value) { show_text(object(), prefix + value); };
    switch (fact) {
        case Fact::Kills: return show(std::to_string(save::get_int(UpgradepageState::Totalkills)));
        case Fact::Headshots: return show(std::to_string(save::get_int(UpgradepageState::Totalheadshots)));
        case Fact::Version: return show(device::version());
    }
}

}  // namespace holdover
