#include "game/missions/disableplayer_ai.h"

#include <algorithm>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/throwables.h"
#include "game/combat/ui_control.h"
#include "game/missions/finishinganim.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/soldier.h"
#include "game/state/layers.h"
#include "game/state/save_data.h"
#include "game/tutorial/lessons.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kOverlayDelay = 1;
constexpr float kNameDelay = 2;
// How much wider than the name its plate is, in letters.
constexpr size_t kPlateMargin = 2;
constexpr float kBarLift = 1.5f;
constexpr float kIconDepth = -100;
constexpr float kHeadshotTextScale = 0.15f;
// How far a name keeps from the screen's edges, and from the scope's ring, in HUD units.
constexpr float kNameMargin = 0.1f;
// How fast a name slides between its places over and under the bar, in HUD units a second: about a sixth of a second
// from one to the other.
constexpr float kNameSlide = 3.5f;
// A bar over a cover's marker fades to this share of itself, in about a sixth of a second, and back as it
// leaves the marker.
constexpr float kGivenWay = 0.3f;
constexpr float kGivingWay = 0.15f;
// A name goes under its bar once a plate comes this near its side over the bar, in HUD units, so that it has slid clear
// below the plate before it would reach it: one that comes to a plate from the side, level with it, as the screen's top
// holds a name beside the vitals' plate, was pushed below the plate in one frame.
constexpr float kPlateWariness = 0.25f;
// Of a scope's picture across, the opening that the world shows through.
constexpr float kLensShare = 0.44f;

// Each needs him within its range, and that much free room at his back.
constexpr float kThrowRange = 20;
constexpr float kThrowRoom = 5;
constexpr float kTakedownRange = Player::kTakedownRange;
constexpr float kTakedownRoom = 2;

constexpr float kCutSceneDelay = 4.5f;
constexpr float kBodyTimeBeforeCutScene = 5;
// Far above every move point.
constexpr float kBlockerParkingHeight = 200;

// Where the HUD camera sees what `source` sees at that point. A point behind `source` lands beyond the far plane.
Vec3 to_hud(const Camera& source, Vec3 point) {
    return UIcontrol::NormalizedViewportToWorldPoint(*UIcontrol::Mee->Cam,
                                                     UIcontrol::WorldToNormalizedViewportPoint(source, point));
}

// The overlay follows him every frame: the parts it drives are looked up again only when they are gone, or when the
// field that names their object has come to name another.
template <class T>
T& part_of(const Object& holder, Ref<T>& known) {
    if (!known || &known->object() != &holder) known = holder.get<T>();
    return *known;
}

struct Lens {
    Vec2 centre;
    float radius = 0;
};

// While the scope is up the world shows only through its lens: where that lies, from the HUD camera's axis. The scope
// waits off to the side while it is not wanted.
std::optional<Lens> scope_lens(Vec3 hud_centre, Vec2 reach) {
    const ObjectRef scope = UIcontrol::Mee->Crosshairimage;
    if (!scope || !scope->is_active()) return {};
    const std::vector<Ref<SpriteRenderer>> pictures = scope->get_all_below<SpriteRenderer>();
    if (pictures.empty()) return {};
    const Object& picture = pictures.front()->object();
    const Lens lens{Vec2(picture.position() - hud_centre),
                    kLensShare * pictures.front()->size.x * std::abs(picture.world_scale().x)};
    if (glm::any(glm::greaterThan(glm::abs(lens.centre), reach))) return {};
    return lens;
}

// Brings a box of half size `half` round `at` straight towards `centre`, as little as puts it whole within `radius` of
// it.
Vec2 within(Vec2 centre, float radius, Vec2 at, Vec2 half) {
    const Vec2 out = at - centre, side = glm::abs(out);
    if (glm::length(side + half) <= radius) return at;
    // The far corner lies at t * side + half; the t that puts it on the circle.
    const float a = glm::dot(side, side), b = glm::dot(side, half), c = glm::dot(half, half) - radius * radius;
    if (c >= 0 || a <= 0) return centre;
    return centre + out * ((std::sqrt(b * b - a * c) - b) / a);
}

}  // namespace

void DisableplayerAI::describe(Fields& f) {
    f("Timetodisable", Timetodisable);
    f("Healthbartemplate", Healthbartemplate);
    f("Bombtargettemplate", Bombtargettemplate);
    f("Knifetargettemplate", Knifetargettemplate);
    f("Checkcanmoveobj", Checkcanmoveobj);
    f("Enemycheckerobj", Enemycheckerobj);
    f.handler("Checkenemies", this, &DisableplayerAI::Checkenemies);
}

void DisableplayerAI::on_enable() {
    if (Healthbartemplate->name().find("Text") != std::string::npos) Assignitsname();
}

void DisableplayerAI::on_start() {
    const auto hidden_copy = [&](const Asset<Template>& source) {
        const ObjectRef copy = scene::instantiate(source, object().position());
        copy->set_active(false);
        return copy;
    };
    // The bar appears when it is first put in its place.
    Healthbar = hidden_copy(Healthbartemplate);
    Bombicon = hidden_copy(Bombtargettemplate);
    Knifeicon = hidden_copy(Knifetargettemplate);
    Headshottext = Healthbar->child("Headshottext");
    if (const ObjectRef frame = Healthbar->child("Frame")) {
        bar_fill_ = Healthbar->get<SpriteRenderer>();
        bar_frame_ = frame->get<SpriteRenderer>();
    }
    tween::fade(Headshottext, {.a = 0, .time = 0.01f});
    tween::scale(Headshottext, {.x = kHeadshotTextScale, .y = kHeadshotTextScale, .time = 0.01f});
    for (const ObjectRef& sensor : {Enemycheckerobj, Checkcanmoveobj})
        if (sensor) sensor->layer = Layer::Sensors;
    after(kOverlayDelay, &DisableplayerAI::CreatePlayerInstance);
}

void DisableplayerAI::CreatePlayerInstance() {
    knows_player_ = Player::Mee && UIcontrol::Mee;
}

void DisableplayerAI::Assignitsname() {
    after(kNameDelay, &DisableplayerAI::Nownameit);
}

void DisableplayerAI::Nownameit() {
    if (!Healthbar) return;
    const ObjectRef label = Healthbar->child("Text");
    label->get<TextMesh>()->text = object().name;
    if (const ObjectRef plate = label->child("Plate")) {
        plate->set_local_scale({static_cast<float>(object().name.size() + kPlateMargin), 1, 1});
        plate->set_active(true);
        name_ = label;
        name_plate_ = plate;
        name_lift_ = label->local_position().y;
        std::erase_if(named_, [](const Ref<DisableplayerAI>& man) { return !man; });
        named_.emplace_back(this);
    }
}

// The bar itself is the fill; its frame and the name keep their width until it is empty.
void DisableplayerAI::show_health(float share) {
    if (!Healthbar) return;
    const auto set_width = [](Object& part, float width) {
        const Vec3 scale = part.local_scale();
        part.set_local_scale({width, scale.y, scale.z});
    };
    set_width(*Healthbar, std::max(share, 0.0f));
    if (share <= 0) return;
    for (const char* name : {"Text", "Frame"})
        if (const ObjectRef part = Healthbar->child(name)) set_width(*part, 1 / share);
}

void DisableplayerAI::Updateoverlay() {
    if (!knows_player_) return;
    const Player& player = *Player::Mee;
    const bool aiming = player.is_aiming();
    const Camera& camera = aiming ? part_of(*player.Cameraweapon, aim_camera_) : part_of(*player.Maincam, main_camera_);
    const Vec3 pos = object().position();
    const Vec3 overhead = pos + kUp * kBarLift;
    if (Healthbar) {
        Healthbar->set_position(to_hud(camera, overhead));
        Healthbar->set_active(true);
        if (name_) place_name(*Healthbar);
        give_way_to_markers();
    }

    if (Knifeicon) part_of(*Knifeicon, knife_parts_.target).Targetobj = object();
    const float range = distance(pos, player.object().position());
    for (auto [icon, parts] : {std::pair{Bombicon, &bomb_parts_}, std::pair{Knifeicon, &knife_parts_}}) {
        if (!icon || !icon->active_self()) continue;
        const bool in_front = camera.world_to_viewport(pos).z > 0;
        place_icon(*icon, *parts, to_hud(camera, aiming ? overhead : pos),
                   in_front && range <= kThrowRange && !has_wall_behind(kThrowRoom));
    }

    if (range <= kTakedownRange && !Isdestroyed)
        offer_melee();
    else if (Opponentmelee::Meleeopponent.get() == &object())
        UIcontrol::Mee->Meleesetup->set_active(false);
}

// Over him, or just above or below any button that would lie over it there, and then off his bar and name, which
// stand over him: raised over the Swap button it came to lie on them. Nor does it lie over a cover's marker, which it
// would hide and whose taps it would take for a throw: it stands the least way aside, as the takedown's dial does.
void DisableplayerAI::place_icon(Object& icon, IconParts& parts, Vec3 on_hud, bool usable) {
    const UIcontrol& controls = *UIcontrol::Mee;
    SpriteRenderer& picture = part_of(icon, parts.renderer);
    const float half = picture.size.x * std::abs(icon.world_scale().x) / 2;
    // A tap anywhere in its box throws, and that reaches beyond its picture.
    Vec2 reach(half);
    if (const auto box = icon.get<BoxCollider>()) reach = Vec2(box->size()) * glm::abs(Vec2(icon.world_scale())) / 2.0f;
    // The markers, so that a move off a button leaves them clear of its box too.
    std::vector<Rect> keep_off = controls.shown_markers();
    const Vec2 beyond = glm::max(reach - half, 0.0f);
    for (Rect& marker : keep_off)
        marker = {marker.x - beyond.x, marker.y - beyond.y, marker.width + 2 * beyond.x, marker.height + 2 * beyond.y};
    const auto keep_off_part = [&](const Object& part) {
        const auto sprite = part.get<SpriteRenderer>();
        if (!sprite || !part.is_active()) return;
        const Vec2 size = sprite->size * glm::abs(Vec2(part.world_scale()));
        const Vec2 corner = Vec2(part.position()) - size / 2.0f;
        keep_off.push_back({corner.x, corner.y, size.x, size.y});
    };
    if (Healthbar)
        if (const ObjectRef frame = Healthbar->child("Frame")) keep_off_part(*frame);
    if (name_ && name_->is_active() && name_plate_) keep_off_part(*name_plate_);
    const Camera& hud = *controls.Cam;
    const Vec2 room = Vec2(hud.size * hud.aspect(), hud.size) - reach;
    const Vec2 middle(hud.object().position());
    const Vec2 aside = controls.clear_of_markers(Vec2(on_hud), reach, 0,
                                                 {middle.x - room.x, middle.y - room.y, 2 * room.x, 2 * room.y});
    icon.set_position(controls.clear_of_buttons({aside, kIconDepth}, half, keep_off));
    part_of(icon, parts.target).Targetpos = object().position();
    picture.set_enabled(usable);
    part_of(icon, parts.collider).set_enabled(usable);
}

// While his bar is on the screen his name stays whole on it, sliding along the edge that it would cross, and in the
// scope likewise within the lens; it goes with the bar, and while the headshot badge lies over it, so that the badge
// reads alone. Where a plate of the HUD would hide it over the bar, as the clock's or the rounds' may hide a boss's, it
// hangs below the bar, and lower still if a plate is there too, sliding there rather than jumping.
void DisableplayerAI::place_name(const Object& bar) {
    // An empty bar has shrunk the name away with it.
    if (bar.local_scale().x <= 0) return;
    const Camera& hud = *UIcontrol::Mee->Cam;
    const Vec3 centre = hud.object().position();
    const Vec2 reach{hud.size * hud.aspect(), hud.size};
    const Vec3 anchor = bar.position() - centre;
    const bool on_screen =
        std::abs(anchor.x) <= reach.x && std::abs(anchor.y) <= reach.y && anchor.z > 0 && anchor.z < hud.far_plane;
    const Vec2 half =
        Vec2(name_plate_->get<SpriteRenderer>()->size) * glm::abs(Vec2(name_plate_->world_scale())) / 2.0f;
    const Vec2 room = reach - half - kNameMargin;
    Vec2 place{std::clamp(anchor.x, -room.x, room.x), anchor.y + name_lift_};
    place.y = std::min(above_nearer_names(place, half, anchor.z), room.y);
    const UIcontrol& controls = *UIcontrol::Mee;
    const Vec2 wary = half + Vec2(kPlateWariness, 0);
    if (controls.lowered_under_plates(centre + Vec3(place, 0), wary).y != centre.y + place.y) {
        const Vec3 below = centre + Vec3(place.x, std::min(anchor.y - name_lift_, room.y), 0);
        place.y = controls.lowered_under_plates(below, wary).y - centre.y;
    }
    // It slides there from where it was over the bar, rather than jumping across it as the bar crosses a plate's edge;
    // a plate that it comes to on the way pushes it down as it does at rest.
    const float wanted = place.y - anchor.y;
    const float step = kNameSlide * game_time::delta();
    name_offset_ = name_placed_ ? std::clamp(wanted, name_offset_ - step, name_offset_ + step) : wanted;
    name_placed_ = true;
    const Vec3 sliding = centre + Vec3(place.x, std::min(anchor.y + name_offset_, room.y), 0);
    place.y = controls.lowered_under_plates(sliding, half).y - centre.y;
    bool shown = on_screen;
    if (const std::optional<Lens> lens = scope_lens(centre, reach)) {
        shown = shown && glm::length(Vec2(anchor) - lens->centre) <= lens->radius;
        place = within(lens->centre, lens->radius - kNameMargin, place, half);
    }

    const Object& badge = *UIcontrol::Mee->Headshotimage;
    const Vec2 badge_half = badge.get<SpriteRenderer>()->size * glm::abs(Vec2(badge.world_scale())) / 2.0f;
    const Vec2 apart = glm::abs(place - Vec2(badge.position() - centre)) - half - badge_half;
    const bool under_badge = badge.is_active() && badge_half.x > 0 && apart.x < 0 && apart.y < 0;

    name_->set_active(shown && !under_badge);
    name_->set_position(centre + Vec3(place, anchor.z));
}

// A cover's marker is drawn in the world, beneath the HUD: where his bar lies over one, as a boss's did over the marker
// of the cover below him on the container terminal, it fades to a trace, so that the marker reads whole and his health
// can still be told, and it comes back once it has left it. It keeps its place over him.
void DisableplayerAI::give_way_to_markers() {
    if (!bar_fill_ || !bar_frame_) return;
    const Object& frame = bar_frame_->object();
    const Vec2 size = bar_frame_->size * glm::abs(Vec2(frame.world_scale()));
    const Vec2 corner = Vec2(frame.position()) - size / 2.0f;
    const bool over = UIcontrol::Mee->lies_over_a_marker({corner.x, corner.y, size.x, size.y});
    const float step = (1 - kGivenWay) * game_time::delta() / kGivingWay;
    bar_shown_ = std::clamp(bar_shown_ + (over ? -step : step), kGivenWay, 1.0f);
    bar_fill_->opacity = bar_frame_->opacity = bar_shown_;
}

// Over the name of a nearer man that it would lie on, so that two named men side by side, as the citadel's commanders
// come through its gate, can both be read.
float DisableplayerAI::above_nearer_names(Vec2 place, Vec2 half, float depth) const {
    const Vec3 centre = UIcontrol::Mee->Cam->object().position();
    for (bool moved = true; moved;) {
        moved = false;
        for (const Ref<DisableplayerAI>& other : named_) {
            if (!other || other.get() == this || !other->name_ || !other->name_->is_active() || !other->name_plate_)
                continue;
            const Vec3 at = other->name_->position() - centre;
            if (at.z >= depth) continue;
            const Object& plate = *other->name_plate_;
            const Vec2 reach =
                half + Vec2(plate.get<SpriteRenderer>()->size) * glm::abs(Vec2(plate.world_scale())) / 2.0f;
            // It only rises, and never onto a plate that it has already cleared, so that this ends.
            const float above = at.y + reach.y;
            if (std::abs(place.x - at.x) < reach.x && place.y > at.y - reach.y && place.y < above) {
                place.y = above;
                moved = true;
            }
        }
    }
    return place.y;
}

void DisableplayerAI::Checkenemies() {
    Player::Mee->Checkenemies();
}

void DisableplayerAI::offer_melee() {
    const UIcontrol& hud = *UIcontrol::Mee;
    const bool throwing = hud.Isknifes || hud.Isbombs || (Enablebombset::Mee && Enablebombset::Mee->Isthorwn);
    if (MoveAI::Isattacking || MoveAI::Isenemyseen || throwing || object().get<MoveAI>()->Isseen) return;
    if (Level2help::Mee || !has_wall_behind(kTakedownRoom))
        Checkenemies();
    else
        hud.Meleesetup->set_active(false);
}

// Neither invisible volumes nor the player, who may well be creeping up there, are walls.
bool DisableplayerAI::has_wall_behind(float reach) const {
    constexpr LayerMask kWalls = LayerMask::all_but(Layer::Clutter, Layer::Sensors, Layer::Parked);
    const auto hit = soldier::cast_from(object(), {object().position(), -object().forward()}, reach, kWalls);
    return hit && hit->object->tag != "Player";
}

void DisableplayerAI::Disableplayer() {
    if (Isdestroyed) return;
    Isdestroyed = true;
    add_saved(UpgradepageState::Totalkills, 1);
    after(Timetodisable, &DisableplayerAI::Destroyenemy);

    if (const Ref<Leveltarget> level = Leveltarget::Mee) {
        if (level->Enemieskilled == level->Noofenemiestokill || object().get<MoveAI>()->Isfinishedlevel) decide_win();
        level->Createenemies();
    }
    after(Timetodisable, &DisableplayerAI::Donow);

    for (const ObjectRef& part : {Bombicon, Knifeicon, Enemycheckerobj})
        if (part) part->destroy();
    // Moved rather than removed, so that a move point it stands in sees it leave.
    if (Checkcanmoveobj) {
        const Vec3 place = Checkcanmoveobj->position();
        Checkcanmoveobj->set_position({place.x, kBlockerParkingHeight, place.z});
    }
    if (UIcontrol::Mee) UIcontrol::Mee->Checkkilledenemies();
}

void DisableplayerAI::decide_win() {
    log::error("----- 0000000000000");
    if (!Finishinganim::Mee) {
        log::error("----- 111111111111");
        const ObjectRef special = Leveltarget::Mee->Helicopterenemy;
        const bool Completenow = !special || std::ranges::find(Str, special->name) == Str.end();
        if (special) log::error("----- 2222222222222");
        if (Completenow)
            UIcontrol::Mee->Showlevelcompleted();
        else
            log::error("----- 333333333333");
        if (special && Completenow) log::info("In not null");
        cancel(&DisableplayerAI::Destroyenemy);
    } else if (Finishinganim::Mee->Settoshow == 1) {
        UIcontrol::Mee->Iscontrol = true;
        UIcontrol::Mee->Disablecontrols();
        Timetodisable = kBodyTimeBeforeCutScene;
        after(kCutSceneDelay, &DisableplayerAI::Shownanim);
        log::info("Level cleared");
    }
}

void DisableplayerAI::Shownanim() {
    if (Finishinganim::Mee->Isshown) return;
    Finishinganim::Mee->Showfinalanim();
    UIcontrol::Mee->Disablecontrols();
}

void DisableplayerAI::Destroyenemy() {
    object().destroy();
}

void DisableplayerAI::Donow() {
    if (Healthbar) Healthbar->destroy();
}

}  // namespace holdover
