#include "game/menu_world/campaign_map.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

// The first levels fit the narrowest screen without scrolling; a later one comes to rest near its left edge.
constexpr int kLevelsOnFirstScreen = 7;
constexpr float kFirstScreenPitch = 1.42f;
constexpr float kPitch = 1.65f;
constexpr float kRestingX = -3.6f;

struct Region {
    const char* model;
    float latitude;
    // Neighbours in one region step this far north and south in turn.
    float zigzag;
};

// By theme: from the coast up to the snow.
constexpr Region kRegions[] = {{"map/shipyard", -2.05f, 0.15f}, {"map/desert", -0.1f, 0.55f},
                               {"map/snow", 1.85f, 0.3f},       {"map/jungle", -0.85f, 0.45f},
                               {"map/city", 0.1f, 0.3f},        {"map/mountains", 1.05f, 0.1f}};

Vec2 place_of(int level, const Region& region) {
    const float x = level > kLevelsOnFirstScreen ? kRestingX - CampaignMap::scroll_for(level)
                                                 : (level - (kLevelsOnFirstScreen + 1) / 2) * kFirstScreenPitch;
    return {x, region.latitude + (level % 2 ? -region.zigzag : region.zigzag)};
}

// Past the last level once that has been won.
int first_not_won() {
    return save::get_int(UpgradepageState::Levelsunlocked);
}

}  // namespace

void MapStop::describe(Fields& f) {
    f("Locked", Locked);
    f("Unlocked", Unlocked);
    f("won", won);
    f("locked_look", locked_look);
    f("open_look", open_look);
    f("place_name", place_name);
    f("numbers", numbers);
    f("roads", roads);
}

void MapStop::set_up(int level, Vec2 previous) {
    constexpr float kDashLength = 0.24f;
    level_ = level;
    object().name = "Level" + std::to_string(level);
    show_text(place_name, std::string(campaign::level_info(level).location));
    for (const ObjectRef& number : numbers) show_text(number, std::to_string(level));
    for (const Ref<LineRenderer>& road : roads) {
        road->points = {Vec3(previous, 0), Vec3()};
        road->tiles = std::round(length(previous) / kDashLength);
        road->set_enabled(level > 1);
    }
}

void MapStop::show_progress(int highest_unlocked) {
    const bool open = level_ <= highest_unlocked;
    object().get<SpriteRenderer>()->sprite = !open ? Locked : level_ < first_not_won() ? won : Unlocked;
    locked_look->set_active(!open);
    open_look->set_active(open);
}

float CampaignMap::scroll_for(int level) {
    return level > kLevelsOnFirstScreen ? -kPitch * level : 0;
}

void CampaignMap::describe(Fields& f) {
    f("stop", stop);
    f("stops", stops);
    f("ground", ground);
}

void CampaignMap::on_create() {
    // The newest level unlocks when the player's icon has walked there; once the last has been won, none is new.
    // Clamped before the step back, as a damaged save may hold the least number there is.
    const int reached = std::clamp(first_not_won(), 2, campaign::kLevelCount + 1) - 1;
    std::vector<Vec2> places;
    for (int level = 1; level <= campaign::kLevelCount; ++level) {
        const campaign::LevelInfo info = campaign::level_info(level);
        const Region& region = kRegions[info.theme];
        const Vec2 place = place_of(level, region);
        plant(fmt::format("{}(seed={})", region.model, level % 3), place);

        const ObjectRef button = scene::instantiate(stop, stops);
        button->set_local_position({place, 0});
        button->get<MapStop>()->set_up(level, places.empty() ? Vec2() : places.back() - place);
        button->get<MapStop>()->show_progress(reached);
        places.push_back(place);
    }
    fill_countryside(places);
}

void CampaignMap::fill_countryside(const std::vector<Vec2>& taken) {
    constexpr std::pair<const char*, float> kBelts[] = {{"map/farms", -1.5f}, {"map/woods", 0.1f}, {"map/hills", 1.8f}};
    constexpr float kMargin = 10;
    constexpr float kStep = 1.3f;
    constexpr float kClearance = 1.55f;
    constexpr float kScatter = 0.3f;
    constexpr int kVariants = 4;
    random::Stream chance;
    for (float x = taken.front().x - kMargin; x < taken.back().x + kMargin; x += kStep) {
        for (const auto& [model, latitude] : kBelts) {
            const Vec2 place{x + chance.real(-kScatter, kScatter), latitude + chance.real(-kScatter, kScatter)};
            if (std::ranges::all_of(taken, [&](Vec2 other) { return distance(place, other) > kClearance; }))
                plant(fmt::format("{}(seed={})", model, chance.next() % kVariants), place);
        }
    }
}

// `place` is where it appears, and the ground is seen foreshortened.
void CampaignMap::plant(const std::string& model, Vec2 place) {
    const ObjectRef patch = scene::create("Scenery", ground);
    patch->layer = ground->layer;
    patch->set_local_pose({place.x, 0, place.y / ground->forward().y}, {});
    patch->add<MeshRenderer>()->model = Asset<Model>::named(model);
}

}  // namespace holdover
