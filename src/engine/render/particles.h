#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace holdover {

// What a value is drawn from. In content: "0.5 2", or one number.
struct Range {
    float low = 0, high = 0;
};
void read_field(const FieldText& from, Range& to);

// Camera-facing sprites thrown along its object's z axis. It plays whenever it is enabled, unless told not to.
class ParticleSystem : public Renderer {
public:
    enum class Shape { Cone, Sphere, Box };

    // Whether the steady stream flows.
    bool emitting = true;
    bool play_on_enable = true;
    // Each round begins with `burst` particles and adds `rate` a second for `duration` seconds.
    int burst = 0;
    float rate = 0;
    float duration = 1;
    bool loop = false;
    // Seconds between `play` and the first round.
    float delay = 0;
    // Starts as if it had long been playing.
    bool prewarm = false;
    int max_particles = 500;

    Shape shape = Shape::Cone;
    // Half the cone's opening, in degrees.
    float angle = 20;
    float radius = 0;
    Vec3 box{1};

    Range life{1, 1};
    Range speed{1, 1};
    Range size{0.2f, 0.2f};
    Range rotation{0, 360};
    Range spin;
    // Accelerations in the world: downwards, and any other.
    float gravity = 0;
    Vec3 wind;
    // How fast speed decays, per second.
    float drag = 0;
    // Evenly spaced over a particle's life; they multiply `color` and `size`.
    std::vector<Color> colors;
    std::vector<float> sizes;

    Asset<Sprite> sprite;
    bool additive = false;
    // Takes on the environment's light: smoke and dust.
    bool lit = false;
    // Lays the sprite's x axis along the motion, longer by this many seconds of travel.
    float stretch = 0;
    // Otherwise the particles move with the object.
    bool world_space = true;

    // Starts over, with its burst.
    void play();
    // Emits no more; what is in the air lives on.
    void stop();
    void emit(int count);
    bool is_playing() const;
    // Those in the air.
    int particle_count() const { return static_cast<int>(particles_.alive()); }

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    ~ParticleSystem() override;

    // Moves the systems with a round under way or particles in the air; the others cost a frame nothing.
    static void advance_all(float seconds);

private:
    struct Particle {
        Vec3 position, velocity;
        float age, life, size, rotation, spin;
    };

    // What a frame's advance reads and changes of a particle, two to a cache line; the rest lies apart.
    struct Flight {
        Vec3 position, velocity;
        float age, life;
    };
    struct Look {
        float size, rotation, spin;
    };

    // The particles emitted, in that order. The dead stay where they lie, and are not visited, until enough of them
    // have gathered to be dropped at once; most die in the order they were emitted, so that most lie before
    // `first_alive`.
    struct Swarm {
        // What tells whether there are any, first and together: most systems have none.
        std::size_t first_alive = 0;
        // Among those from `first_alive` on.
        std::size_t dead = 0;
        std::vector<Flight> flights;
        // Whether any of them spins; most systems turn none.
        bool turns = false;
        std::vector<Look> looks;

        std::size_t size_with_dead() const { return flights.size(); }
        std::size_t alive() const { return size_with_dead() - first_alive - dead; }
        bool is_dead(std::size_t i) const { return flights[i].age >= flights[i].life; }
        void add(const Particle& particle);
        // Drops the dead from the front, and all of them once they are as many as the living.
        void tidy();
        void clear();
    };

    // Those that advance_all moves, in the order they woke.
    static std::vector<ParticleSystem*>& busy();
    void wake();

    void advance(float seconds);
    void run_emitter(float seconds);
    Particle spawn();
    Vec3 random_direction(float half_angle);
    float pick(Range range) { return chance_.real(range.low, range.high); }

    // Ahead of the particles, as the frame's pass over the busy systems reads them together.
    bool playing_ = false;
    bool burst_due_ = false;
    bool warm_up_due_ = false;
    bool is_busy_ = false;
    Swarm particles_;
    random::Stream chance_;
    // Seconds into the round; negative during the delay.
    float clock_ = 0;
    // The fraction of a particle that the stream still owes.
    float owed_ = 0;
};

}  // namespace holdover
