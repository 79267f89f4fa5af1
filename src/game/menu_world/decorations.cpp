/*
 * Moves the menu scenes' decorations, some by a step each frame and some by tweens and timers that
 * start one another, and lists the fields that set them up.
 */
#include "game/menu_world/decorations.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/movie.h"

namespace holdover {
namespace {
// Where a segment of the looping path comes back in.
constexpr float kPathLength = 1636;
constexpr float kRestBetweenTurns = 0.5f;
}  // namespace

void TextureScroller::on_frame() {
    // Worked out from the clock, not summed over frames, so the frame rate does not alter the
    // pace: at speed 5, two seconds give 10.
    Offset = static_cast<float>(game_time::now() * speed);
    object().get<MeshRenderer>()->texture_offset = axis_ * Offset;
}

void LoopingPath::describe(Fields& f) {
    f("speed", speed);
    f("path2", path2);
    f("path3", path3);
    f("path4", path4);
}

void LoopingPath::on_frame() {
    for (const ObjectRef& segment : {ObjectRef(object()), path2, path3, path4}) {
        Vec3 place = segment->position();
        // The step is per frame and takes no account of time, so a stopped clock has to be tested
        // for.
        if (game_time::scale() != 0) place -= offset;
        if (place.z < 0) place.z = kPathLength;
        segment->set_position(place);
    }
}

void rotateobject::describe(Fields& f) {
    f("Xrot", Xrot);
    f("Yrot", Yrot);
    f("Zrot", Zrot);
}

void Rotateobj::describe(Fields& f) {
    // The names must keep the order of Axis, whose value `turn` uses as an index into the vector.
    f.choice("Axisname", Axisname, {"x", "y", "z"});
    f("Value1", Value1);
    f("Value2", Value2);
    f("Timevalue", Timevalue);
    f("Delayvalue", Delayvalue);
}

void Rotateobj::turn(float degrees, void (Rotateobj::*then)()) {
    // Drops the pending next turn, so that enabling the object again does not leave two cycles
    // running.
    cancel_all();
    Vec3 amount;
    amount[static_cast<int>(Axisname)] = degrees;
    tween::rotate_by(object(), {.all = amount, .time = Timevalue, .delay = Delayvalue, .ease = Ease::Linear});
    // With a time of 2 and a delay of 1, the next turn begins after 2 + 1 + 0.5 = 3.5 seconds.
    after(Timevalue + Delayvalue + kRestBetweenTurns, then);
}

Routine Playmovieclip::Playmovieclipfunc() {
    const Ref<Movie> movie = Movie::play("Movie.mp4");
    do co_await next_frame();
    while (movie);
}

void SceneLink::Open(const std::string& name) {
    scene::load(name);
}

void Cardrifting::describe(Fields& f) {
    f("Movepoints", Movepoints);
    f("Timetodrift", Timetodrift);
}

void LevelTile::describe(Fields& f) {
    f("_name", _name);
    f("_score", _score);
    f("_profilePic", _profilePic);
    f("_profilePicBG", _profilePicBG);
}

}  // namespace holdover
