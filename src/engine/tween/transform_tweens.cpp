// Tweens of position, rotation and scale.

#include <array>
#include <utility>

#include "engine/core/random.h"
#include "engine/tween/track.h"

namespace holdover::tween {
namespace {

using Given = std::array<std::optional<float>, 3>;

Given given_in(const Axes& axes) {
    if (axes.all) return {axes.all->x, axes.all->y, axes.all->z};
    return {axes.x, axes.y, axes.z};
}

Vec3 filled_from(const Given& given, Vec3 rest) {
    for (int axis = 0; axis < 3; ++axis) rest[axis] = given[axis].value_or(rest[axis]);
    return rest;
}

// One of the three vectors of a transform.
struct Property {
    Kind kind;
    bool local;

    Vec3 read(const Object& object) const {
        if (kind == Kind::Scale) return object.local_scale();
        if (kind == Kind::Move) return local ? object.local_position() : object.position();
        return local ? object.local_euler() : object.euler();
    }

    void write(Object& object, Vec3 value) const {
        if (kind == Kind::Scale) return object.set_local_scale(value);
        if (kind == Kind::Move) return local ? object.set_local_position(value) : object.set_position(value);
        return local ? object.set_local_euler(value) : object.set_euler(value);
    }
};

class Towards : public Track {
public:
    Towards(Property property, Given given) : property_(property), given_(given) {}

    void begin(Object& object) override {
        from_ = property_.read(object);
        to_ = filled_from(given_, from_);
        if (property_.kind != Kind::Rotate) return;
        for (int axis = 0; axis < 3; ++axis) to_[axis] = from_[axis] + signed_angle(to_[axis] - from_[axis]);
    }

    void apply(Object& object, float share) override {
        // Angles read back in a form of their own, so a rotation keeps the ones it began with.
        Vec3 value = property_.kind == Kind::Rotate ? from_ : property_.read(object);
        for (int axis = 0; axis < 3; ++axis)
            if (given_[axis]) value[axis] = from_[axis] * (1 - share) + to_[axis] * share;
        property_.write(object, value);
    }

private:
    Property property_;
    Given given_;
    Vec3 from_, to_;
};

// Adds its amount bit by bit, along or about the object's own axes.
class By : public Track {
public:
    By(void (Object::*step)(Vec3), Vec3 amount) : step_(step), amount_(amount) {}

    void apply(Object& object, float share) override {
        (object.*step_)(amount_ * (share - std::exchange(done_, share)));
    }

private:
    void (Object::*step_)(Vec3);
    Vec3 amount_;
    float done_ = 0;
};

// A passing offset on top of whatever else sets the property meanwhile.
class Wobble : public Track {
public:
    Wobble(Kind style, Kind property, Vec3 amount) : style_(style), property_{property, true}, amount_(amount) {}

    void begin(Object& object) override { rest_ = shown_ = property_.read(object); }

    void apply(Object& object, float share) override {
        const Vec3 found = property_.read(object);
        for (int axis = 0; axis < 3; ++axis)
            if (found[axis] != shown_[axis]) rest_[axis] = found[axis];
        property_.write(object, rest_ + amount_ * swing(share));
        shown_ = property_.read(object);
    }

    void abandon(Object& object) override { apply(object, 1); }

private:
    Vec3 swing(float t) const {
        constexpr float kPeriod = 0.3f;
        if (t >= 1) return {};
        if (style_ == Kind::Punch) return Vec3(std::exp2(-10 * t) * std::sin(t * 2 * kPi / kPeriod));
        static random::Stream dice;
        return Vec3{dice.real(-1, 1), dice.real(-1, 1), dice.real(-1, 1)} * (1 - t);
    }

    Kind style_;
    Property property_;
    Vec3 amount_, rest_, shown_;
};

void towards(ObjectRef target, Kind kind, const Axes& axes, Given given) {
    run(target, kind, Timing::of(axes), std::make_unique<Towards>(Property{kind, axes.local}, given));
}

void back_from(ObjectRef target, Kind kind, const Axes& axes) {
    const Property property{kind, axes.local};
    const Vec3 home = property.read(*target);
    Given given = given_in(axes);
    property.write(*target, filled_from(given, home));
    for (int axis = 0; axis < 3; ++axis)
        if (given[axis] || kind == Kind::Rotate) given[axis] = home[axis];
    towards(target, kind, axes, given);
}

void by(ObjectRef target, Kind kind, void (Object::*step)(Vec3), const Axes& axes) {
    run(target, kind, Timing::of(axes), std::make_unique<By>(step, filled_from(given_in(axes), {})));
}

void wobble(ObjectRef target, Kind style, Kind property, Axes axes) {
    axes.ease = Ease::Linear;
    run(target, style, Timing::of(axes), std::make_unique<Wobble>(style, property, filled_from(given_in(axes), {})));
}

}  // namespace

void move(ObjectRef target, Axes to) {
    towards(target, Kind::Move, to, given_in(to));
}
void move_from(ObjectRef target, Axes from) {
    back_from(target, Kind::Move, from);
}

void scale(ObjectRef target, Axes to) {
    towards(target, Kind::Scale, to, given_in(to));
}
void scale_from(ObjectRef target, Axes from) {
    back_from(target, Kind::Scale, from);
}

void rotate(ObjectRef target, Axes to) {
    towards(target, Kind::Rotate, to, given_in(to));
}
void rotate_from(ObjectRef target, Axes from) {
    back_from(target, Kind::Rotate, from);
}
void rotate_by(ObjectRef target, Axes amount) {
    by(target, Kind::Rotate, &Object::rotate, amount);
}

void punch_scale(ObjectRef target, Axes amount) {
    wobble(target, Kind::Punch, Kind::Scale, amount);
}
void shake_position(ObjectRef target, Axes amount) {
    wobble(target, Kind::Shake, Kind::Move, amount);
}
void shake_rotation(ObjectRef target, Axes amount) {
    wobble(target, Kind::Shake, Kind::Rotate, amount);
}

}  // namespace holdover::tween
