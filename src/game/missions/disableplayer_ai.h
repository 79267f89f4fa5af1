#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/state/messages.h"

namespace holdover {

class Camera;
class SpriteRenderer;

// On a target icon: tells the HUD whom a tap on it means.
class Checktargetposition : public Component {
public:
    Vec3 Targetpos;
    // Knife icons only.
    ObjectRef Targetobj;
};

// An enemy's presence on the HUD (health bar, target icons, the offer of a takedown) and the bookkeeping of his death.
class DisableplayerAI : public Component, public Receives<msg::Disableplayer> {
public:
    // How long the body stays.
    float Timetodisable = 5;
    // He is a corpse.
    bool Isdestroyed = false;
    // Special objects whose objective, and not the last kill, ends the level.
    std::vector<std::string> Str{"Extractionpoint", "Bombdiffuse", "Bombplace"};

    Asset<Template> Healthbartemplate;
    Asset<Template> Bombtargettemplate;
    Asset<Template> Knifetargettemplate;
    // Closes any move point that he stands in.
    ObjectRef Checkcanmoveobj;
    ObjectRef Enemycheckerobj;

    ObjectRef Healthbar;
    // Inactive until the player takes up a grenade or a knife; gone with his death.
    ObjectRef Bombicon;
    ObjectRef Knifeicon;
    ObjectRef Headshottext;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_start() override;
    void receive(const msg::Disableplayer&) override { Disableplayer(); }

    // Writes his name over the health bar.
    void Assignitsname();
    void Updateoverlay();
    void Checkenemies();
    void show_health(float share);
    void Disableplayer();

private:
    // What the overlay drives on a target icon.
    struct IconParts {
        Ref<Checktargetposition> target;
        Ref<SpriteRenderer> renderer;
        Ref<Collider> collider;
    };

    void CreatePlayerInstance();
    void Nownameit();
    void place_icon(Object& icon, IconParts& parts, Vec3 on_hud, bool usable);
    void place_name(const Object& bar);
    void give_way_to_markers();
    float above_nearer_names(Vec2 place, Vec2 half, float depth) const;
    void offer_melee();
    bool has_wall_behind(float reach) const;

    void decide_win();
    void Shownanim();
    void Destroyenemy();
    void Donow();

    bool knows_player_ = false;
    Ref<Camera> main_camera_, aim_camera_;
    IconParts bomb_parts_, knife_parts_;
    // Set once he has been named: the label over his bar, its plate, and where it sits above the bar.
    ObjectRef name_, name_plate_;
    float name_lift_ = 0;
    // Where the name sits from the bar this frame, sliding between over and under it, once it has been placed.
    float name_offset_ = 0;
    bool name_placed_ = false;
    // The bar's fill and its frame, and how much of them shows while they give way to a cover's marker beneath them.
    Ref<SpriteRenderer> bar_fill_, bar_frame_;
    float bar_shown_ = 1;
    // Every man who has been named, so that names can keep off one another; the fallen read as empty.
    static inline std::vector<Ref<DisableplayerAI>> named_;
};

}  // namespace holdover
