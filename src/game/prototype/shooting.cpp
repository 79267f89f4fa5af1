/*
 * Casts shots through the middle of the screen, runs the zoomed view, and handles gun choice and
 * muzzle effects. ShootControls reads the screen size and collects the hero's parts once at the
 * start, and its later calls rely on both. Zooming hides the hero and narrows the field of view
 * frame by frame, and the normal view restores both at once. The gun switch and the muzzle blast
 * work independently of it.
 */
#include "game/prototype/shooting.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace holdover {
namespace {
constexpr float kRange = 1000;
}

void ShootControls::describe(Fields& f) {
    f("runningcam", runningcam);
    f("zoom_normal", zoom_normal);
    f("zoom_first_view", zoom_first_view);
    f("finalcam", finalcam);
    f.handler("Shott", this, &ShootControls::Shott);
    f.handler("RunShoot", this, &ShootControls::RunShoot);
    f.handler("DisplayZoomView", this, &ShootControls::DisplayZoomView);
    f.handler("DisplayNormView", this, &ShootControls::DisplayNormView);
}

void ShootControls::on_start() {
    obj = this;
    screenwidth = screen::size().x;
    screenheight = screen::size().y;
    hero = scene::find("player");
    hero->walk([&](Object& part) {
        // Parts that are inactive at this moment stay off the list, so show_hero does not touch
        // them later.
        if (part.is_active()) hero_inner_components.push_back(part);
    });
}

void ShootControls::Shott() {
    const auto hit = physics::raycast(runningcam->screen_ray({screenwidth / 2, screenheight / 2}), kRange);
    // A shot that meets nothing within kRange leaves no mark, and neither does one that hits an
    // object of exactly this name.
    if (!hit || hit->object->name == "EnemyGun(Clone)") return;
    scene::instantiate(Asset<Template>::named("BulletGroundHit"))->set_position(hit->point);
}

void ShootControls::RunShoot() {
    runningcam->object().set_local_position(finalcam);
}

void ShootControls::DisplayZoomView() {
    CharacterVisibleoff();
    start(AnimateZoomFlowIn());
}

Routine ShootControls::AnimateZoomFlowIn() {
    // Going from 60 to 40 takes 20 frames. A view that is already at or below the goal is left as
    // it is.
    while (runningcam->field_of_view > zoom_first_view) {
        runningcam->field_of_view -= 1;
        co_await next_frame();
    }
}

void ShootControls::DisplayNormView() {
    runningcam->field_of_view = zoom_normal;
    CharacterVisibleOn();
}

void ShootControls::show_hero(bool shown) {
    // The parts themselves stay active and just their drawing is switched; those without a
    // renderer are passed over.
    for (const ObjectRef& part : hero_inner_components)
        if (const auto renderer = part->get<Renderer>()) renderer->set_enabled(shown);
}

void GunSwitchScript::describe(Fields& f) {
    f("gun1", gun1);
    f("gun2", gun2);
    f.handler("UpgradeTo", this, &GunSwitchScript::UpgradeTo);
}

void GunSwitchScript::on_start() {
    obj = this;
    // Brings both guns into line with current_gun, whichever of them the scene had switched on.
    UpgradeTo(1);
}

void GunSwitchScript::UpgradeTo(int no) {
    // Any other number keeps the present gun, so there is no state with both hidden.
    if (no != 1 && no != 2) return;
    current_gun = no;
    gun1->set_active(no == 1);
    gun2->set_active(no == 2);
}

void MuzzleBlast::describe(Fields& f) {
    f("flash", flash_);
    f.handler("fire", this, &MuzzleBlast::fire);
}

void MuzzleBlast::fire() {
    flash_->set_active(true);
    AudioSource& report = *object().get<AudioSource>();
    report.play_once(report.clip);
}

}  // namespace holdover
