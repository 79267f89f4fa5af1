#pragma once

#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace holdover {

// The two colours of a model that its user chooses. In content: "#6b3a2e #2b2b2b".
struct Skin {
    Color paint;
    Color trim;
    bool operator==(const Skin&) const = default;
};
void read_field(const FieldText& from, Skin& to);

// Draws a model, given by name or as shapes inside the element.
class MeshRenderer : public Renderer {
public:
    Asset<Model> model;
    Skin skin;
    bool unlit = false;
    // Adds its colour to what lies behind: beams and halos.
    bool additive = false;
    // Static scenery only.
    bool casts_shadow = true;

    // An optional repeating picture, laid on along the model's axes, one tile to `tile` units.
    Asset<Sprite> texture;
    Vec2 tile{1};
    // In tiles; `scroll` is added every second.
    Vec2 texture_offset;
    Vec2 scroll;

    // Gives the skin to this renderer and every one below it.
    void dress(const Skin& new_skin);

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
    bool is_solid() const override { return tint().a >= 1 && !additive; }
    void on_enable() override;

    // Moves every scrolling texture on.
    static void scroll_all(float seconds);
};

}  // namespace holdover
