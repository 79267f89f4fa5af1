#include "game/components.h"

#include "engine/physics/physics.h"
#include "engine/scene/registry.h"
#include "game/state/canvas_popup.h"
#include "game/state/destroy_after.h"
#include "game/state/facts.h"
#include "game/state/introanim.h"
#include "game/state/korvel_debug.h"
#include "game/state/layers.h"
#include "game/state/lives.h"
#include "game/state/loading.h"
#include "game/state/pause_screen.h"
#include "game/state/premenu.h"
#include "game/state/result_screen.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {
namespace {

void define_layers() {
    layers::define("UI", Layer::UI);
    layers::define("Bullet", Layer::Bullet);
    layers::define("Clutter", Layer::Clutter);
    layers::define("UInew", Layer::UInew);
    layers::define("Parked", Layer::Parked);
    layers::define("Enemyui", Layer::Enemyui);
    layers::define("Weapon", Layer::Weapon);
    layers::define("Sensors", Layer::Sensors);
    layers::define("Playerbody", Layer::Playerbody);
    layers::define("Markers", Layer::Markers);
    layers::define("Badges", Layer::Badges);
    // Of all that is solid, only the soldiers and what they drop meet a fallen man's boots: a dropped gun lies on his
    // feet, while the ground, on which the boxes at his ankles would prop his legs and keep him moving for longer,
    // passes them by.
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layer != Layer::Clutter) physics::ignore_collisions(Layer::IgnoreRaycast, layer);
}

void define_palette() {
    constexpr std::pair<const char*, const char*> kPalette[] = {
        {"ink", "#0d1217"},   {"slate", "#18212b"},    {"slate_light", "#2a3744"},
        {"steel", "#7f8fa0"}, {"offwhite", "#eef0ea"}, {"amber", "#ffb02e"},
        {"red", "#e5483c"},   {"green", "#6fcf6a"},    {"blue", "#58b4e8"}};
    for (const auto& [name, hex] : kPalette) {
        Color color;
        read_field(FieldText{hex}, color);
        registry::add_color(name, color);
    }
}

}  // namespace

void register_state_components() {
    define_layers();
    define_palette();
    registry::add<adjustToScreen>("adjustToScreen");
    registry::add<Checkforcanvasobjects>("Checkforcanvasobjects");
    registry::add<Checklevelstatus>("Checklevelstatus");
    registry::add<LCHint>("LCHint");
    registry::add<CountTimer>("CountTimer");
    registry::add<DestroyAfter>("DestroyAfter");
    registry::add<Facts>("Facts");
    registry::add<Introanim>("Introanim");
    registry::add<KorvelDebug>("KorvelDebug");
    registry::add<Loading>("Loading");
    registry::add<Loadingscript>("Loadingscript");
    registry::add<Pausescreen>("Pausescreen");
    registry::add<Premenu>("Premenu");
    registry::add<UIResolutionSet>("UIResolutionSet");
    registry::add<UpdateLives>("UpdateLives");
}

}  // namespace holdover
