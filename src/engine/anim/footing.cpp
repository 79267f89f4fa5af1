/*
 * Stores the summed local heights at creation, then offsets the object against the animator after
 * a frame: with a sum of 1, an animator at 0.6 puts it at 0.4.
 */
#include "engine/anim/footing.h"

#include "engine/anim/animator.h"

namespace holdover {

void Footing::on_create() {
    animator_ = object().parent()->get<Animator>();
    ground_ = object().local_position().y + animator_->object().local_position().y;
}

void Footing::after_frame() {
    if (!animator_ || !animator_->is_running()) return;
    Vec3 position = object().local_position();
    const float height = ground_ - animator_->object().local_position().y;
    if (position.y == height) return;
    position.y = height;
    object().set_local_position(position);
}

}  // namespace holdover
