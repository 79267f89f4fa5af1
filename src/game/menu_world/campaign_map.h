#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class LineRenderer;
class Sprite;
class Template;

// A level's button on the map, with its name and the road that leads to it.
class MapStop : public Component {
public:
    void describe(Fields& f) override;

    // `previous` is where the stop before it lies, seen from this one.
    void set_up(int level, Vec2 previous);
    int level() const { return level_; }
    void show_progress(int highest_unlocked);

private:
    Asset<Sprite> Locked, Unlocked, won;
    ObjectRef locked_look, open_look, place_name;
    std::vector<ObjectRef> numbers;
    std::vector<Ref<LineRenderer>> roads;
    int level_ = 0;
};

// Lays out the campaign from west to east: a stop for each level, as far north as its theme lies, in a patch of that
// theme's scenery, and countryside in between.
class CampaignMap : public Component {
public:
    // The x of the map's root that brings the level into view.
    static float scroll_for(int level);

    void describe(Fields& f) override;
    void on_create() override;

private:
    void fill_countryside(const std::vector<Vec2>& taken);
    void plant(const std::string& model, Vec2 place);

    Asset<Template> stop;
    // The parent of the stops, and the tilted plane that scenery stands on.
    ObjectRef stops, ground;
};

}  // namespace holdover
