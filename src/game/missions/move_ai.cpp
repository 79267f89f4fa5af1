#include "game/missions/move_ai.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/leveltarget.h"
#include "game/missions/soldier.h"
#include "game/tutorial/lessons.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kFirstIdleDelay = 6;
constexpr float kLateRiderDelay = 4;
constexpr float kIdleBlend = 0.1f;
constexpr float kWalkShare = 0.25f;
// Nearer than this to the end of his walk, he will not take another step.
constexpr float kOnTheSpot = 0.5f;
constexpr float kSightRange = 20;
constexpr float kEyesBelowHead = 0.25f;
// Cover points count from this far below him to this far above.
constexpr float kCoverBelow = 2;
constexpr float kCoverAbove = 3;
// A man nearer than this to a cover point holds it: two men any closer crowd one another. The layouts leave more room
// than this between the two points of one cover, so that a man at one of them leaves the other free.
constexpr float kHoldingRadius = 1;
constexpr float kSamePlace = 0.01f;
constexpr float kFrozenAnimationSpeed = 0.05f;
constexpr float kHeardWithin = 25;
constexpr float kHeardWithinSniping = 27;
constexpr float kFadedAt = 30;
constexpr int kTakedownLessonStep = 5;

std::string idle_state(int number) {
    return "AI_Idle_Stand" + std::to_string(number);
}

std::string walk_state(int number) {
    return "AI_Walk" + std::to_string(number);
}

}  // namespace

void MoveAI::describe(Fields& f) {
    f("Movepoint", Movepoint);
    f("Speed", Speed);
    f("Health", Health);
    f("Gunobject", Gunobject);
    f("Headobj", Headobj);
    f("Headmanualobj", Headmanualobj);
    f("Playeranim", Playeranim);
    f("Gunanim", Gunanim);
    f("Ragdollobjects", Ragdollobjects);
    f("Stayhere", Stayhere);
    f("Alwaysfire", Alwaysfire);
    f("Reachtarget", Reachtarget);
    f("Isonhelicopter", Isonhelicopter);
    f("Stayandshoot", Stayandshoot);
    f("Shootsound", Shootsound);
    f("Alertsound", Alertsound);
    f("mymats", mymats);
    f("myRenderer", myRenderer);
    f.handler("Removingragdoll", this, &MoveAI::Removingragdoll);
}

void MoveAI::on_enable() {
    if (mymats.empty()) return;
    int skin = 0;
    for (int group = 0; group < kSkinGroups; ++group)
        if (object().name.find("Player_" + std::to_string(group + 1)) != std::string::npos)
            skin = GetAnEnemyNumb(_savedSkins[group]);
    if (myRenderer) myRenderer->dress(mymats[skin]);
}

// No skin comes twice until the group has worn them all. Each draw first logs, once for every skin the group has
// given out, the one this man drew last.
int MoveAI::GetAnEnemyNumb(std::vector<int>& given) {
    for (;;) {
        for (std::size_t worn = 0; worn < given.size(); ++worn) log::info("Saved SKins..{} : {}", object().name, val);
        val = random::below(0, static_cast<int>(mymats.size()));
        if (given.size() >= mymats.size()) given.clear();
        if (std::ranges::find(given, val) == given.end()) return given.emplace_back(val);
        log::info("ContainsSkin{} go back", object().name);
    }
}

void MoveAI::on_start() {
    _DisableplayerAI = object().get<DisableplayerAI>();
    Playerstate = State::Stay;
    Initialhealth = Health;
    set_up_ragdoll();
    Playertarget = Player::Mee->object();
    Waypointcontainer = scene::find("Waypoints");
    Meshobj = object().get<NavAgent>();
    Initialpos = object().position();
    std::erase_if(everyone, [](const Ref<MoveAI>& brain) { return !brain; });
    everyone.emplace_back(this);

    if (!Isonhelicopter) {
        Randomidlenumber = random::between(1, 2);
        Playeranim->cross_fade(idle_state(Randomidlenumber));
        if (Stayhere)
            after(kFirstIdleDelay, &MoveAI::Idle);
        else
            Walk();
    } else if (Isattacking) {
        after(kLateRiderDelay, &MoveAI::Helicopterenemy);
    }
    object().set_parent({});
    set_up_audio();
}

void MoveAI::set_up_ragdoll() {
    Enableragdollcolliders();
    for (const ObjectRef& bone : Ragdollobjects) bone->get<Rigidbody>()->set_kinematic(true);
    if (const auto collider = Playeranim->object().get<Collider>()) collider->set_enabled(false);

    // With a body of its own the head reports its sensor's contacts.
    const ObjectRef head = Headobj->parent();
    if (head->get<Rigidbody>()) return;
    head_body_ = head->add<Rigidbody>();
    head_body_->use_gravity = false;
    head_body_->set_kinematic(true);
}

void MoveAI::set_up_audio() {
    const auto voice = object().get<AudioSource>();
    if (!voice) return;
    voice->max_distance = kFadedAt;
    voice->min_distance = Leveltarget::Mee->Issnipermode ? kHeardWithinSniping : kHeardWithin;
}

void MoveAI::after_frame() {
    _DisableplayerAI->Updateoverlay();
    if (Islevelcomplete && !Stopnow) freeze();
    if (Stopnow || Hostagenow || _DisableplayerAI->Isdestroyed) return;

    if (Playerstate == State::Walk && !Isseen) patrol();
    if (input::key_down(Key::Space)) Isattacking = true;
    if (input::key_down(Key::RightControl)) Shootingstatus = Posture::Sit;
    if (Isattacking && !Isenabled) join_alert();
    if (Islooknow && !keeps_post()) Looktarget();
    // Only his look for the player reads where his head points, and the alert never ends.
    if (!Isattacking) follow_head();
    keep_cover();
    if (Playerstate == State::Unhide) keep_fighting();
    if (!Isattacking) look_for_player();
}

// The level's last kill stops everyone else for good, and their guns with them: a gun left firing, or a burst still
// due, would hurt the player once the replay is over and could lose a level already won.
void MoveAI::freeze() {
    Stopnow = true;
    drop_plans();
    cancel(&MoveAI::Helicopterenemy);
    Stopshootcall();
    if (!Meshobj || !Meshobj->enabled()) return;
    Meshobj->stop();
    Playeranim->speed = kFrozenAnimationSpeed;
}

void MoveAI::Idle() {
    Playerstate = State::Stay;
    Randomidlenumber = random::between(1, 2);
    Playeranim->cross_fade(idle_state(Randomidlenumber), kIdleBlend);
    after(Playeranim->state_length(), &MoveAI::Idle);
}

void MoveAI::Walk() {
    if (Stopnow) return;
    Meshobj->stop();
    Meshobj->resume();
    Randomidlenumber = random::between(1, 4);
    Randomwalknumber = random::between(1, 2);
    Playerstate = State::Walk;
    Playeranim->cross_fade(walk_state(Randomwalknumber));
    Meshobj->speed = Speed * kWalkShare;

    if (Walkcount == 0 && Movepoint)
        Meshobj->set_destination(Movepoint->position());
    else
        head_for_cover();
    Walkcount = 1 - Walkcount;
}

void MoveAI::patrol() {
    if (Changepostionnow) {
        Changepostionnow = false;
        Walk();
    } else if (soldier::is_walking(*Meshobj)) {
        Playeranim->cross_fade(walk_state(Randomwalknumber));
    } else {
        Playeranim->cross_fade(idle_state(Randomidlenumber));
        // A walk to where he already stands has no arrival, and would end his patrol.
        const Vec3 left = Meshobj->destination() - object().position();
        const bool arrived = soldier::is_arriving(*Meshobj) || std::hypot(left.x, left.z) < kOnTheSpot;
        if (arrived && !is_pending(&MoveAI::Walk)) after(soldier::rest_time(*Playeranim), &MoveAI::Walk);
    }
}

// A point that a comrade holds or is running to is not his to choose. With no point to choose, he goes back to the
// one he chose last, unless a comrade has it by now; then he keeps to where he was going.
void MoveAI::Changepoint() {
    const float height = object().position().y;
    std::vector<ObjectRef> Changewaypoint = Waypointcontainer->children();
    std::erase_if(Changewaypoint, [&](const ObjectRef& point) {
        const bool suits_role = Alwaysfire ? point->name == "Nearpoint" : point->name.find("Cube") != std::string::npos;
        const float rise = point->position().y - height;
        return !suits_role || !point->active_self() || rise < -kCoverBelow || rise > kCoverAbove ||
               is_taken_by_another(*point);
    });
    if (!Changewaypoint.empty()) Newmovepoint = random::pick(Changewaypoint);
    if (Newmovepoint && (!Changewaypoint.empty() || !is_taken_by_another(*Newmovepoint)))
        Initialpos = Newmovepoint->position();
}

// A man who has stopped for good, or whom a hostage role has taken over, is going nowhere.
const Object* MoveAI::bound_for() const {
    if (Stopnow || Hostagenow || !Newmovepoint || distance(Newmovepoint->position(), Initialpos) > kSamePlace)
        return nullptr;
    return Newmovepoint.get();
}

// The dead have lost their agent, and a rider's is switched off; a man frozen by the last kill still stands where he
// stood.
bool MoveAI::is_taken_by_another(const Object& point) const {
    const Vec3 spot = point.position();
    for (const Ref<MoveAI>& other : everyone) {
        if (!other || other.get() == this || !other->Meshobj || !other->Meshobj->enabled()) continue;
        if (other->bound_for() == &point) return true;
        const Vec3 apart = other->object().position() - spot;
        if (std::hypot(apart.x, apart.z) < kHoldingRadius && apart.y > -kCoverBelow && apart.y < kCoverAbove)
            return true;
    }
    return false;
}

Vec3 MoveAI::GetClosestEnemy(const Object& container, std::string_view name) const {
    std::vector<ObjectRef> points = container.children();
    std::erase_if(points, [&](const ObjectRef& point) { return !point->active_self() || point->name != name; });
    const auto range = [&](const ObjectRef& point) { return distance(point->position(), object().position()); };
    return points.empty() ? Vec3() : std::ranges::min(points, {}, range)->position();
}

void MoveAI::head_for_cover() {
    Changepoint();
    Meshobj->set_destination(Initialpos);
}

void MoveAI::follow_head() {
    Vec3 angles = Headmanualobj->euler();
    angles.y = Headobj->euler().y;
    Headmanualobj->set_position(Headobj->position() - kUp * kEyesBelowHead);
    Headmanualobj->set_euler(angles);
}

void MoveAI::look_for_player() {
    if (Isseen || (Level2help::Mee && Level2help::Mee->Helpcount == kTakedownLessonStep)) return;
    const Ray ahead{object().position(), object().forward()}, aside{Headmanualobj->position(), Headmanualobj->right()};
    // Only a look that passes the player's body can end on it, and most pass nowhere near: when neither does, neither
    // needs a cast. His body is the one collider on what is tagged as the player.
    const Ref<Collider> body = player_body();
    if (body && !physics::may_reach(*body, ahead, kSightRange) && !physics::may_reach(*body, aside, kSightRange))
        return;
    const auto look = [&](Ray ray) { return soldier::cast_from(object(), ray, kSightRange, kDefaultRayMask); };
    auto seen = look(ahead);
    if (!seen) seen = look(aside);
    if (seen && seen->object->tag == "Player") identify();
}

// Every guard asks for it in every frame before the alert: it is looked up again only once it is gone, or when the
// player is another.
Ref<Collider> MoveAI::player_body() {
    if (!Player::Mee) return {};
    const Object& player = Player::Mee->object();
    if (!player_body_ || &player_body_->object() != &player) player_body_ = player.get<Collider>();
    return player_body_;
}

void MoveAI::Enemystatuscheck() {
    if (!Isattacking) identify();
}

void MoveAI::identify() {
    cancel(&MoveAI::Idle, &MoveAI::Walk);
    Playeranim->cross_fade("AI_Identification");
    after(soldier::kIdentificationTime, &MoveAI::Playeridentified);
    Islooknow = Isseen = Isenemyseen = true;
    const auto voice = object().get<AudioSource>();
    if (voice && !voice->is_playing() && !Alertsound.empty()) voice->play(random::pick(Alertsound));
}

void MoveAI::Playeridentified() {
    Isattacking = true;
}

}  // namespace holdover
