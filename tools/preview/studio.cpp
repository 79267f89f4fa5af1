/*
 * Puts one subject on stage for a picture: it opens it in an emptied scene, brings it into the
 * state asked for, and gives it a camera and light where it needs them. set_up does this in a
 * fixed order, because the camera is fitted to the meshes as they stand after the animation has
 * played and objects have been switched off. aim_camera then moves the same camera between the
 * pictures of a film, finding it by its name.
 */
#include "studio.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/markup.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/state/layers.h"

namespace holdover::preview {
namespace {

constexpr const char* kCameraName = "Preview camera";
constexpr float kFrame = 1.0f / 60;
constexpr float kPortraitFieldOfView = 28;
constexpr float kSceneFieldOfView = 55;
// The share of the picture that a framed subject fills.
constexpr float kFill = 0.92f;
// The near plane stands this many times nearer than a framed subject's centre, and the far plane as many times farther.
constexpr float kDepthRange = 50;

// Returns the fallback when the text is empty, so a flag that was not given leaves a mesh's own
// colour alone. The node tells the field reader where the text came from.
Color color_from(const std::string& text, Color fallback = {}) {
    const Node command_line{.tag = "preview", .file = "command line"};
    if (!text.empty()) read_field(FieldText{text, "colour", &command_line}, fallback);
    return fallback;
}

void open_subject(const std::string& kind, const std::string& name) {
    // Clears away the subject before this one, which would otherwise appear in the picture too.
    World::destroy_scene(true);
    if (kind == "model") {
        scene::create(name)->add<MeshRenderer>()->model = Asset<Model>::named(name);
    } else if (kind == "template") {
        scene::instantiate(Asset<Template>::named(name))->set_active(true);
    } else if (kind == "scene") {
        // Faults are counted from here, so those of earlier subjects do not matter. A scene that
        // reports faults but still has objects is shown all the same.
        const int faults = fault_count();
        scene::load(name);
        runtime::run_frame(0, false);
        if (scene::roots().empty() && fault_count() > faults) fault("the scene does not load");
    } else {
        fault("a subject starts with model:, template: or scene:");
    }
}

// A name that matches nothing is a fault, so a misspelt flag does not go unnoticed; a name that
// several objects share switches them all.
void switch_objects(const std::vector<std::string>& names, bool active) {
    for (const std::string& name : names) {
        const std::vector<ObjectRef> found = scene::find_all_named(name);
        if (found.empty()) fault("there is no object \"" + name + '"');
        for (const ObjectRef& object : found) object->set_active(active);
    }
}

// The order matters. Objects are switched on first and get a frame of no length before an
// animation is looked for. Hiding comes after the time has run, so a hidden object still takes
// part until then. Paint comes last, and so also reaches meshes that were created meanwhile.
void act(const Shot& shot) {
    switch_objects(shot.activate, true);
    runtime::run_frame(0, false);
    if (!shot.state.empty()) {
        if (const auto animator = scene::find_first<Animator>())
            animator->play(shot.state);
        else
            scene::find_first<ClipPlayer>()->restart(shot.state);
        runtime::run_frame(0, false);
    }
    // Time passes in steps of a sixtieth of a second, rounded to whole frames: 0.5 seconds is 30
    // steps.
    for (long frame = std::lround(shot.seconds / kFrame); frame > 0; --frame) runtime::run_frame(kFrame, false);
    switch_objects(shot.hide, false);
    for (const auto& mesh : scene::find_all<MeshRenderer>())
        mesh->skin = {color_from(shot.paint, mesh->skin.paint), color_from(shot.trim, mesh->skin.trim)};
}

// Every corner of every mesh; a box of two units for a subject that has none.
std::vector<Vec3> visible_points() {
    std::vector<Vec3> points;
    for (const auto& mesh : scene::find_all<MeshRenderer>())
        if (mesh->is_running() && mesh->model)
            for (const ModelVertex& vertex : mesh->model->vertices)
                points.push_back(mesh->object().point_to_world(vertex.position));
    // These four points touch all six sides of the box, which is enough for the bounds. The list
    // is therefore never empty, as frame_points needs.
    if (points.empty()) points = {Vec3(-1), Vec3(1), Vec3(1, -1, -1), Vec3(-1, 1, 1)};
    return points;
}

// Turns the points into the camera's own axes, where x and y lie across the picture and z is
// depth, then finds the smallest distance from which all of them fit. Needs at least one point.
void frame_points(Camera& camera, std::vector<Vec3> points, const Shot& shot) {
    // The half turn puts a camera with yaw 0 on the +z side, looking back at the subject.
    const Quat rotation = from_euler({shot.pitch, shot.yaw + 180, 0});
    for (Vec3& point : points) point = inverse_of(rotation) * point;
    Vec3 low = points[0], high = low;
    for (const Vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const Vec3 centre = shot.at ? inverse_of(rotation) * *shot.at : (low + high) / 2.0f;
    const float slope = std::tan(to_radians(camera.field_of_view) / 2);
    float back = 0;
    camera.size = 0;
    for (const Vec3& point : points) {
        const Vec3 offset = point - centre;
        const float half_height = std::max(std::abs(offset.y), std::abs(offset.x) / camera.aspect()) / kFill;
        camera.size = std::max(camera.size, half_height / shot.zoom);
        // A point at depth back + offset.z sees a half height of that depth times the slope, so
        // nearer points push the camera farther away. At 28 degrees the slope is about 0.249; a
        // point 1 above the centre and 1 nearer needs 1 / 0.92 / 0.249 + 1, or about 5.4.
        back = std::max(back, half_height / slope - offset.z);
    }
    // Zoom narrows the view and leaves the camera where it is, so the perspective does not change:
    // a zoom of 2 turns 28 degrees into about 14.2.
    camera.field_of_view = 2 * to_degrees(std::atan(slope / shot.zoom));
    camera.near_plane = back / kDepthRange;
    camera.far_plane = back * kDepthRange;
    camera.object().set_local_pose(rotation * (centre - kForward * back), rotation);
}

Camera& take_over_camera(const Shot& shot, bool is_scene) {
    // Has to come before the new camera is created, or that one would be switched off too.
    for (const Ref<Camera>& own : Camera::all()) own->set_enabled(false);
    Camera& camera = *scene::create(kCameraName)->add<Camera>();
    camera.orthographic = shot.orthographic;
    camera.field_of_view = shot.field_of_view.value_or(shot.from ? kSceneFieldOfView : kPortraitFieldOfView);
    if (is_scene) {
        camera.culling = LayerMask::all_but(Layer::UI, Layer::UInew, Layer::Enemyui, Layer::Weapon);
        for (const auto& canvas : scene::find_all<Canvas>()) canvas->object().set_active(false);
    } else {
        camera.clear = Camera::Clear::Color;
        camera.background = color_from(shot.background);
        // Holds only when --from is given, since frame_points sets its own planes.
        camera.near_plane = 0.02f;
    }

    if (!shot.from) {
        frame_points(camera, visible_points(), shot);
        return camera;
    }
    camera.object().set_position(*shot.from);
    camera.object().look_at(shot.at.value_or(*shot.from + kForward));
    // Half the height that a perspective view would show at the distance of the target, so that
    // --ortho gives a similar extent: 10 away at 55 degrees makes about 5.2.
    camera.size = distance(*shot.from, shot.at.value_or(Vec3())) * std::tan(to_radians(camera.field_of_view) / 2);
    return camera;
}

// The sun stands behind the camera's left shoulder, and there is no fog.
Environment& add_studio_light(const Camera& camera) {
    Environment& light = *scene::create("Preview light")->add<Environment>();
    light.sun_bearing = camera.object().euler().y + 230;
    // Fog begins only where the camera stops drawing, so none of it shows.
    light.fog_start = camera.far_plane;
    light.fog_end = 2 * camera.far_plane;
    return light;
}

// Everything becomes scenery, so that it casts shadows.
void add_floor(Environment& light) {
    // The lowest corner of the subject. This has to be measured before the floor is added, as its
    // own mesh would count from then on.
    light.ground_level = std::ranges::min(visible_points(), {}, [](Vec3 point) { return point.y; }).y;
    auto model = std::make_shared<Model>();
    // Makes a square that reaches 500 units to each side of the origin, with no thickness.
    model->high = {500, 0, 500};
    model->low = -model->high;
    for (const Vec3& corner : {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, -1)})
        model->vertices.push_back({corner * model->high, kUp, 150, 146, 138});
    model->indices = {0, 1, 2, 0, 2, 3};

    const ObjectRef floor = scene::create("Preview floor");
    floor->set_position(kUp * light.ground_level);
    floor->add<MeshRenderer>()->model = Asset<Model>(std::move(model));
    for (const auto& mesh : scene::find_all<MeshRenderer>()) mesh->object().is_static = true;
}

}  // namespace

void set_up(const std::string& subject, const Shot& shot) {
    const std::string kind = subject.substr(0, subject.find(':'));
    open_subject(kind, subject.substr(subject.find(':') + 1));
    act(shot);

    const bool is_scene = kind == "scene";
    // A scene with a Canvas but no camera is also left as it is, because taking over would switch
    // its canvases off.
    const bool shows_itself = !Camera::all().empty() || (is_scene && scene::find_first<Canvas>());
    if (shows_itself && !shot.from) return;
    const Camera& camera = take_over_camera(shot, is_scene);
    // Scenes, and templates that bring an Environment, keep their own light.
    if (is_scene || scene::find_first<Environment>()) return;
    Environment& light = add_studio_light(camera);
    if (shot.floor) add_floor(light);
}

// May only be called after set_up has made the preview camera, as it does when --from is given.
// The other cameras are switched off at each call, since one may have come on in the frames
// between two pictures.
void aim_camera(Vec3 from, Vec3 at) {
    Object& own = *scene::find(kCameraName);
    for (const Ref<Camera>& camera : Camera::all()) camera->set_enabled(&camera->object() == &own);
    own.set_position(from);
    own.look_at(at);
}

}  // namespace holdover::preview
