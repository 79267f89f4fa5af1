#include "game/state/pause_screen.h"

#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

constexpr float kOutOfView = 20;

void set_height(Object& object, float y) {
    object.set_local_position({object.local_position().x, y, object.local_position().z});
}

}  // namespace

void Pausescreen::describe(Fields& f) {
    f("Blackbg", Blackbg);
    f("Pausebg", Pausebg);
    f("Resume", Resume);
    f("Sound", Sound);
    f("Home", Home);
    f("Rolloverobj1", Rolloverobj1);
    f("Rolloverobj2", Rolloverobj2);
}

void Pausescreen::on_enable() {
    Pauseup();
    game_time::set_scale(0);
    set_sound(!Ismute);
}

void Pausescreen::on_disable() {
    game_time::set_scale(1);
}

void Pausescreen::Pauseup() {
    set_height(*Rolloverobj1, kOutOfView);
    set_height(*Rolloverobj2, kOutOfView);
    // Wherever the scene left it, the panel opens level with the screen's middle.
    tween::move(object(), {.y = 0, .time = 0.01f, .real_time = true});
    for (const ObjectRef& part : {Blackbg, Pausebg, Resume, Sound, Home, Rolloverobj1, Rolloverobj2}) {
        tween::stop(part);
        tween::fade(part, {.a = 0, .time = 0.01f, .real_time = true});
        tween::fade(part, {.a = 1, .time = 2, .ease = Ease::Linear, .real_time = true});
    }
}

// The label names what a tap will do, and the speaker beside it how the sound is now: the marks that a tap brings
// into view are gone each time the panel opens.
void Pausescreen::set_sound(bool on) {
    set_sound_on(on);
    Sound->get<TextMesh>()->text = on ? "SOUND  OFF" : "SOUND  ON";
    if (const ObjectRef speaker = Sound->child("Icon")) show_sprite(speaker, on ? "icons/sound_on" : "icons/sound_off");
}

void Pausescreen::toggle_sound() {
    const bool on = Ismute;
    set_sound(on);
    // The marker that comes into view lies at its parent's origin; both take its depth.
    Object& shown = on ? *Rolloverobj1 : *Rolloverobj2;
    Object& hidden = on ? *Rolloverobj2 : *Rolloverobj1;
    const float z = shown.local_position().z;
    shown.set_local_position({0, 0, z});
    hidden.set_local_position({0, kOutOfView, z});
}

}  // namespace holdover
