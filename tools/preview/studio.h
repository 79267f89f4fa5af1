#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace holdover::preview {

// How a subject is posed and looked at.
struct Shot {
    // Yaw 0 looks the subject in the face, from +z; 90 looks from +x.
    float yaw = 35;
    float pitch = 18;
    std::optional<float> field_of_view;
    bool orthographic = false;
    float zoom = 1;
    std::optional<Vec3> from, at;

    float seconds = 0;
    std::string state;
    std::vector<std::string> activate, hide;
    std::string paint, trim;
    std::string background = "#566373";
    bool floor = false;
};

// Replaces the open scene with "model:NAME", "template:NAME" or "scene:NAME", ready to be drawn.
void set_up(const std::string& subject, const Shot& shot);
// Moves the camera that `set_up` made for a shot with `from`, and switches off those that have come on since.
void aim_camera(Vec3 from, Vec3 at);

}  // namespace holdover::preview
