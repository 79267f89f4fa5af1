/*
 * Simulates particles and draws them as quads turned to the camera. `play` and `emit` put a system
 * on the busy list; advance_all moves the living particles of those listed, lets their emitters
 * add new ones, drops the dead and takes finished systems off the list. `flights` and `looks`
 * share their indices, so whatever adds, moves or drops an entry must do so in both. Positions and
 * velocities are in the world or in the object's space, as `world_space` says, and `draw` brings
 * the latter into the world.
 */
#include "engine/render/particles.h"

#include "engine/core/fetch.h"
#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/lighting.h"

namespace holdover {
namespace {

constexpr float kWarmUpStep = 0.1f;
// Keeps a looping system with a duration of 0 from taking fmod by zero, which would leave `clock_`
// not a number.
constexpr float kShortestRound = 0.01f;

// The value `share` of the way along evenly spaced keys.
template <class T>
T along(const std::vector<T>& keys, float share, T without_keys) {
    if (keys.empty()) return without_keys;
    // With three keys, a share of 0.75 gives place 1.5, halfway between the second and the third.
    // A share of 1 lands on the last key, which is then blended with itself.
    const float place = clamp01(share) * (keys.size() - 1);
    const std::size_t key = place;
    return lerp(keys[key], keys[std::min(key + 1, keys.size() - 1)], place - key);
}

}  // namespace

void ParticleSystem::Swarm::add(const Particle& particle) {
    flights.push_back({particle.position, particle.velocity, particle.age, particle.life});
    looks.push_back({particle.size, particle.rotation, particle.spin});
    // Stays set until `clear`, even when the last spinning particle has died before that.
    turns |= particle.spin != 0;
}

void ParticleSystem::Swarm::tidy() {
    const std::size_t count = size_with_dead();
    while (first_alive < count && is_dead(first_alive)) {
        ++first_alive;
        // Those before `first_alive` are not counted in `dead`, so alive() stays the same.
        --dead;
    }
    if (first_alive == count) return clear();
    // Of ten, four gone leave six alive and nothing moves; a fifth death closes the gaps. Waiting
    // this long keeps the copying small for each particle dropped.
    if (first_alive + dead < alive()) return;
    std::size_t kept = 0;
    for (std::size_t i = first_alive; i < count; ++i) {
        if (is_dead(i)) continue;
        // `kept` never runs ahead of `i`, so copying in place overwrites nothing still to be read,
        // and the order of emission stays.
        flights[kept] = flights[i];
        looks[kept] = looks[i];
        ++kept;
    }
    flights.resize(kept);
    looks.resize(kept);
    first_alive = dead = 0;
}

void ParticleSystem::Swarm::clear() {
    flights.clear();
    looks.clear();
    first_alive = dead = 0;
    turns = false;
}

void read_field(const FieldText& from, Range& to) {
    Vec2 ends;
    read_field(from, ends);
    to = {ends.x, ends.y};
}

void ParticleSystem::describe(Fields& f) {
    Renderer::describe(f);
    f("emitting", emitting);
    f("play_on_enable", play_on_enable);
    f("burst", burst);
    f("rate", rate);
    f("duration", duration);
    f("loop", loop);
    f("delay", delay);
    f("prewarm", prewarm);
    f("max_particles", max_particles);
    f.choice("shape", shape, {"cone", "sphere", "box"});
    f("angle", angle);
    f("radius", radius);
    f("box", box);
    f("life", life);
    f("speed", speed);
    f("size", size);
    f("rotation", rotation);
    f("spin", spin);
    f("gravity", gravity);
    f("wind", wind);
    f("drag", drag);
    f("colors", colors);
    f("sizes", sizes);
    f("sprite", sprite);
    f("additive", additive);
    f("lit", lit);
    f("stretch", stretch);
    f("world_space", world_space);
}

void ParticleSystem::on_create() {
    // One stream seeds all systems, so that those with equal settings do not throw the same
    // particles.
    static random::Stream seeds;
    chance_ = random::Stream(seeds.next());
}

void ParticleSystem::on_enable() {
    if (play_on_enable) play();
}

void ParticleSystem::on_disable() {
    // The system stays on the busy list until the next advance_all finds it idle and drops it.
    particles_.clear();
    playing_ = false;
}

ParticleSystem::~ParticleSystem() {
    // A pointer left in the list would be followed by the next advance_all.
    if (is_busy_) std::erase(busy(), this);
}

std::vector<ParticleSystem*>& ParticleSystem::busy() {
    // Never destroyed: systems may outlive other statics.
    static auto& systems = *new std::vector<ParticleSystem*>;
    return systems;
}

void ParticleSystem::wake() {
    // `is_busy_` mirrors membership of the list; a system listed twice would move twice a frame.
    if (!std::exchange(is_busy_, true)) busy().push_back(this);
}

// The burst waits for the frame's update, so that whoever made or woke the object can still place it.
void ParticleSystem::play() {
    wake();
    playing_ = burst_due_ = true;
    warm_up_due_ = prewarm;
    // With a delay of 2 the clock starts at -2, and run_emitter holds back burst and stream until
    // it reaches 0.
    clock_ = -delay;
    owed_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
}

bool ParticleSystem::is_playing() const {
    return playing_ || particles_.alive() > 0;
}

void ParticleSystem::emit(int count) {
    // Needed even without `play`: only listed systems have their particles moved and aged.
    if (count > 0) wake();
    // The comparison is signed, so a negative `max_particles` lets none through. Those over the
    // limit are dropped, not put off.
    for (; count > 0 && static_cast<std::ptrdiff_t>(particles_.alive()) < max_particles; --count)
        particles_.add(spawn());
}

Vec3 ParticleSystem::random_direction(float half_angle) {
    // Equal slices along the axis hold equal areas of a sphere, so drawing the cosine evenly
    // spreads directions evenly over the cap. A half angle of 180 draws from -1 to 1, the whole
    // sphere.
    const float ahead = chance_.real(std::cos(to_radians(half_angle)), 1);
    const float around = chance_.real(0, 2 * kPi);
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(1 - ahead * ahead, 0.0f)), ahead};
}

ParticleSystem::Particle ParticleSystem::spawn() {
    const Vec3 direction = random_direction(shape == Shape::Sphere ? 180 : angle);
    Vec3 position;
    switch (shape) {
        // A point on the whole sphere, flattened to z 0, falls within the disc, more densely
        // towards the rim.
        case Shape::Cone: position = random_direction(180) * Vec3(radius, radius, 0); break;
        // Volume grows with the cube of the distance, so the cube root fills the ball evenly: a
        // draw of 0.125 lies at half the radius.
        case Shape::Sphere: position = direction * (radius * std::cbrt(chance_.real())); break;
        case Shape::Box:
            for (int axis = 0; axis < 3; ++axis) position[axis] = box[axis] * chance_.real(-0.5f, 0.5f);
            break;
    }
    // Braces evaluate from left to right, which fixes the order of the draws from the stream.
    Particle particle{position, direction * pick(speed), 0, pick(life), pick(size), pick(rotation), pick(spin)};
    if (world_space) {
        particle.position = object().point_to_world(particle.position);
        // The 0 leaves the object's position out of a velocity. Converted once, at birth, the
        // particle no longer follows the object.
        particle.velocity = Vec3(object().to_world() * Vec4(particle.velocity, 0));
        particle.size *= std::abs(object().world_scale().x);
    }
    return particle;
}

void ParticleSystem::run_emitter(float seconds) {
    clock_ += seconds;
    if (clock_ < 0) return;
    if (std::exchange(burst_due_, false)) emit(burst);
    if (emitting) {
        // At 50 a second and 60 frames a second, each frame owes 0.83: the first emits none, the
        // second has 1.67, emits one and keeps 0.67. Whole particles are taken off even if the
        // limit refused them.
        owed_ += rate * seconds;
        emit(int(owed_));
        owed_ -= std::floor(owed_);
    }
    if (clock_ < duration) return;
    // The next round's burst comes with the next call. Without `loop` both flags fall and the
    // emitter rests.
    playing_ = burst_due_ = loop;
    clock_ = std::fmod(clock_, std::max(duration, kShortestRound));
}

void ParticleSystem::advance(float seconds) {
    // The flag is cleared first, or the calls to `advance` below would warm up again without end.
    if (std::exchange(warm_up_due_, false))
        for (float warmed = 0; warmed < life.high; warmed += kWarmUpStep) advance(kWarmUpStep);

    Swarm& swarm = particles_;
    Vec3 push = (wind - kUp * gravity) * seconds;
    // Only a turned push needs the object's rotation, which may be a walk up a figure that has just been posed.
    if (!world_space && swarm.alive() > 0 && push != Vec3(0)) push = inverse_of(object().rotation()) * push;
    // Exponential, so that two half steps slow a particle as much as one whole step.
    const float kept_speed = std::exp(-drag * seconds);
    // Those that die now count against the most there may be until the emitter has run, as they are still in the air.
    std::size_t dying = 0;
    const std::size_t count = swarm.size_with_dead();
    for (std::size_t i = swarm.first_alive; i < count; ++i) {
        Flight& flight = swarm.flights[i];
        if (flight.age >= flight.life) continue;
        flight.velocity = flight.velocity * kept_speed + push;
        flight.position += flight.velocity * seconds;
        if (swarm.turns) swarm.looks[i].rotation += swarm.looks[i].spin * seconds;
        flight.age += seconds;
        // Counts each death once, as those already dead were skipped above.
        dying += flight.age >= flight.life;
    }
    // After the loop, so that new particles first move in the next step, and no reference into the
    // vectors is held while they grow.
    if (playing_) run_emitter(seconds);
    swarm.dead += dying;
    swarm.tidy();
}

void ParticleSystem::advance_all(float seconds) {
    std::vector<ParticleSystem*>& systems = busy();
    // A crowd's guns each have theirs, which do not fit in the cache: each is fetched a couple ahead.
    constexpr std::size_t kAhead = 2, kMostLines = 4;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (i + kAhead < systems.size()) fetch_early(*systems[i + kAhead], kMostLines);
        ParticleSystem* system = systems[i];
        if (system->is_running() && system->is_playing()) system->advance(seconds);
    }
    std::erase_if(systems, [](ParticleSystem* system) {
        if (system->is_playing()) return false;
        // Cleared along with the removal, or `wake` would never list the system again.
        system->is_busy_ = false;
        return true;
    });
}

void ParticleSystem::draw(const render::View& view) {
    namespace flat = render::flat;
    const Swarm& swarm = particles_;
    if (swarm.alive() == 0) return;
    const Mat4 to_world = world_space ? Mat4(1) : object().to_world();
    // World-space particles took the object's scale in `spawn`; for them this is 1.
    const float scale = length(to_world[0]);
    const Vec3 base = render::rgb(color) * (lit ? view.lighting.daylight() : Vec3(1));
    const flat::Brush brush = flat::tiled_brush_for(sprite.get());

    for (std::size_t i = swarm.first_alive; i < swarm.size_with_dead(); ++i) {
        if (swarm.is_dead(i)) continue;
        const Flight& flight = swarm.flights[i];
        const Look& look = swarm.looks[i];
        const float share = flight.age / flight.life;
        const Vec3 centre(to_world * Vec4(flight.position, 1));
        const float half = look.size * along(sizes, share, 1.0f) * scale / 2;
        Vec2 heading{std::cos(to_radians(look.rotation)), std::sin(to_radians(look.rotation))};
        float half_length = half;
        if (stretch > 0) {
            const Vec3 velocity(to_world * Vec4(flight.velocity, 0));
            const Vec2 seen{dot(velocity, view.right), dot(velocity, view.up)};
            // A particle moving straight towards or away from the camera has no heading on screen
            // and keeps its rotation's.
            if (length(seen) > 0) heading = seen / length(seen);
            // Size 0.2, speed 5 across the view and stretch 0.1 give 0.1 + 0.25, a length of 0.7
            // in all.
            half_length += length(seen) * stretch / 2;
        }
        // A corner lies at most 1.42 times `half_length` from the centre, so this box holds the
        // quad however it is turned.
        if (half <= 0 || !view.sees({centre - 2 * half_length, centre + 2 * half_length})) continue;

        const Vec3 x = (view.right * heading.x + view.up * heading.y) * half_length;
        const Vec3 y = (view.up * heading.x - view.right * heading.y) * half;
        const Color key = along(colors, share, Color{});
        const render::Bytes4 ink =
            flat::pack({base.r * key.r, base.g * key.g, base.b * key.b, tint().a * key.a}, additive);
        // The corners go round from the lower left, and the texture's 0 is at the top, as its rows
        // are.
        flat::quad(brush, {centre - x - y, {0, 1, 0, 0}, ink}, {centre - x + y, {0, 0, 0, 0}, ink},
                   {centre + x + y, {1, 0, 0, 0}, ink}, {centre + x - y, {1, 1, 0, 0}, ink});
    }
}

}  // namespace holdover
