#pragma once

namespace holdover {

class Object;

// Takes the picture and the controls away from the player, whichever view is up, and shows `camera` instead.
void cut_to(Object& camera);

}  // namespace holdover
