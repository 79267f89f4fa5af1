#pragma once

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class AudioClip;
class Camera;
class MarkerLift;
class SphereCollider;
class SpriteRenderer;
class Tinted;
class Showlevels;
class TextMesh;
struct Touch;

// The HUD of a level: turns touches into play, shows the level's state, plays its music and reports its end.
class UIcontrol : public Component {
public:
    static inline Ref<UIcontrol> Mee;
    // The knife icon last tapped.
    static inline ObjectRef Targetobjecttotrace;
    // The gun in the hands is silenced.
    static inline bool Issilentfire = false;
    static inline bool HealthAlertShowed = false;

    Ref<Camera> Cam;
    ObjectRef UIcontrolsgrp, Control, Crosshairimage, Alphascreen, Pausesetup, Initialtext, HealthAlertPop;
    // The takedown prompt and its dial.
    ObjectRef Meleesetup, Rotateparent;
    ObjectRef Playerhealth, Armorhealth, Bloodimage, Bloodlevellow;
    ObjectRef Checkbomb, Checkknife, Swapbtn, Firebtn, Zoombtn, Dockbtn, Medikitset;
    ObjectRef Headshottextobj, Headshotimage, Bgsoundobj, Helipadobj;
    Ref<TextMesh> Availableknifes, Availablebombs, Availablemedikit;
    Ref<TextMesh> Noofbullets, Totalenemies, Noofenemieskilled, Timertext, Levelcompletetext;
    Asset<AudioClip> Zoomsound, Swapsound, Initialreload, Playerdownsound, Completesound;
    Asset<AudioClip> Playareanormalsound, Playareafasttracksound, Heliinside;
    Asset<AudioClip> hurt_sound, heal_sound, headshot_sound;
    // Ambience by theme.
    std::vector<Asset<AudioClip>> Playareabgs;

    int Primaryweapon = 0;
    int Secondaryweapon = 0;
    int Meleetypeattack = 0;
    int InitialMeleetypeattack = 0;
    bool Meleefail = false;
    std::string Meleeenemyname;
    // Bonus for this level's takedowns; a better melee weapon scores more.
    int Extrabonus = 0;

    // The player wants the scope.
    bool Iszoomclicked = false;
    // A reload, a change of view, a change of gun or scope, a cover move is under way.
    bool Isreloading = false;
    bool Isdocking = false;
    bool Isswaping = false;
    bool Iscontrol = false;
    // The last action was a gun shot.
    bool Isgunfire = false;
    // The last touch began on the HUD.
    bool Isclicked = false;
    // Grenade mode and knife mode.
    bool Isbombs = false;
    bool Isknifes = false;
    // Fire is armed.
    bool Isfps = false;
    // The kit toggles are locked.
    bool Ischecked = false;
    bool Isfirstknifethrown = false;
    // Where the next grenade flies.
    Vec3 Targetposition;
    int Totalknifes = 0;
    int Totalbombs = 0;
    int Totalmedikits = 0;

    // What the last shot hit, "Enemy" or "Barell", and the name of the last enemy hit.
    std::string Finalhit = "Enemy";
    std::string Enemyname = "Enemy";
    // For the bullet camera: the last collider hit, and where, in its own space.
    ObjectRef last_hit;
    Vec3 last_hit_offset;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void after_frame() override;

    // The controls stay hidden once the level is won or lost.
    void Enablecontrols();
    void Disablecontrols();
    // The hit flash and the low-health overlay. A mission's cut-away leaves them out of its picture, though the player
    // may still be hit while it runs.
    void show_wounds(bool shown);
    // After a pause or the shop: the controls, and the scope, target icons or takedown prompt that were up before.
    void return_to_play();
    bool controls_shown() const { return controls_shown_; }
    // The nearest place straight above or below `place` at which a target icon of that half width leaves every button
    // shown uncovered, so that a tap on the icon reaches it rather than the button drawn over it. It stays on the
    // screen where it can, and one that has to move is put clear of the plates too, which would hide it, and of the
    // areas in `keep_off`, which it would hide.
    Vec3 clear_of_buttons(Vec3 place, float half, std::span<const Rect> keep_off = {}) const;
    // Likewise, but only ever upward: for a marker that stands over its place in the world, which a tap below it
    // would miss.
    Vec3 raised_clear_of_buttons(Vec3 place, float half) const;
    // The highest place straight below `place` at which a badge of that half width lies on no plate, nor on a button
    // in the top half of the screen, which would hide it, and is not cut by the screen's top. The plates at the top of
    // the screen leave no room above them.
    Vec3 lowered_clear_of_plates(Vec3 place, float half) const;
    // The highest place straight below `place` at which something of those half sizes lies on no plate: a name over
    // a man's health bar, which may be as wide as a plate.
    Vec3 lowered_under_plates(Vec3 place, Vec2 half) const;
    // Whether that area of the HUD, in its camera's units, lies over a cover's marker that shows.
    bool lies_over_a_marker(const Rect& area) const;
    // Where the cover markers that show are drawn on the HUD, through their whole bob.
    std::vector<Rect> shown_markers() const;
    // The nearest place straight to a side of, above or below `place`, and within `bounds`, at which a box of those
    // half sizes, its corners rounded by `radius`, covers no cover marker shown: where none is, `place`. A disc is a
    // box of no size.
    Vec2 clear_of_markers(Vec2 place, Vec2 half, float radius, Rect bounds) const;
    // The briefing has been read and put away, by its OK or the back key.
    bool briefing_dismissed() const { return briefing_dismissed_; }
    // Reloads the kit counts from the save store.
    void Checkvalues();
    void Checkkilledenemies();
    void Showheadshottext();
    void Showlevelcompleted();
    void Showlevelfail();

    void Clickcontrol(const std::string& Objname, ObjectRef Hitobject);
    void Continuousfire(const std::string& Objname);
    void Meleenow();
    void Enablemelee();
    Routine Zoomnow(float sec);
    Routine MakeIsfps();
    void RefillHealth();
    void Stopmedikitanim();
    void Scalemedikitmax();
    void ShowHealthAlert(bool status);
    void CloseHealthAlert(bool isFillSuccess);
    void Setpositions();

    void Normalsound();
    void Fastracksound();
    void Mutesound();
    void Resumesound();
    void Showfinalsound();
    void Initialreloadsound();
    void Helipadinside();
    void Helipadoutside();
    void Heliout();
    // On the HUD's own audio source.
    void play_sound(const Asset<AudioClip>& clip);

    // The pair carries a point seen by one camera to where another sees it, at the same relative depth.
    static Vec3 WorldToNormalizedViewportPoint(const Camera& camera, Vec3 point);
    static Vec3 NormalizedViewportToWorldPoint(const Camera& camera, Vec3 point);

private:
    struct Throwable;
    static const Throwable kGrenade, kKnife;
    // The heights over which the middle of something of that half width at `place` would reach into a button, and
    // those over which it would lie on a plate.
    struct Span {
        float low, high;
    };
    std::vector<Span> covered_heights(Vec3 place, float half) const;
    std::vector<Span> plated_heights(Vec3 place, Vec2 half) const;
    static bool is_within(const std::vector<Span>& spans, float y);
    // Moves `y` up or down out of each span that holds it, as often as one move brings it into another.
    static float pushed_out_of(const std::vector<Span>& spans, float y, bool upward);

    void Setpos();
    void Completetext();
    void Goto();
    void Ischeckedfunc();
    void hand_over_result(const char* outcome);
    std::vector<ObjectRef> level_sounds();

    void handle_development_keys();
    void handle_input();
    void handle_back_key();
    void handle_touch(const Touch& touch);
    void place_melee_prompt();
    void hide_banner_under_orders();
    void raise_orders_over_replay();
    void step_weapons(int step);
    void zoom();
    void dock();
    void swap();
    void toggle(const Throwable& kind, const Throwable& other);
    void leave_mode(const Throwable& kind);
    void throw_grenade(Object& icon);
    void throw_knife(Object& icon);
    void use_medikit();
    void spend_kit(const char* key);
    void finish_tutorial();
    void pause();
    void resume();

    Ref<Showlevels> Showlevelref;
    std::vector<Ref<SphereCollider>> buttons_;
    // The markers of the move points, which the takedown prompt would hide and take the taps of.
    std::vector<Ref<MarkerLift>> markers_;
    // The controls' plates, which show the clock, the kills, the rounds left and the player's health and take no taps.
    std::vector<Ref<SpriteRenderer>> plates_;
    Ref<Tinted> orders_panel_;
    // The orders' panel and text, with their heights in play.
    std::array<std::pair<ObjectRef, float>, 2> orders_lines_;
    bool controls_shown_ = true;
    bool briefing_dismissed_ = false;
    bool level_ended_ = false;
};

}  // namespace holdover
