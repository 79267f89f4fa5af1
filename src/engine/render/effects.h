#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace holdover {

// Camera-facing sprites thrown along its object's z axis. It plays whenever it is enabled, unless told not to.
class ParticleSystem : public Renderer {
public:
    // Whether the steady stream flows.
    bool emitting = true;

    // Starts over, with its burst.
    void play();
    // Emits no more; what is in the air lives on.
    void stop();
    void emit(int count);
    bool is_playing() const;
};

// A camera-facing ribbon through its points.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool world_space = true;
    float start_width = 0.05f;
    float end_width = 0.05f;
    Asset<Sprite> sprite;
    // How often the sprite repeats along the line, and how far it is shifted.
    float tiles = 1;
    Vec2 texture_offset;
    bool additive = false;
};

// A flash or a lamp: lights what is near it and casts no shadow. Only the few nearest the camera count.
class Light : public Component {
public:
    Color color;
    float intensity = 1;
    float range = 6;
};

// A soft dark spot on the ground below something that moves.
class BlobShadow : public Renderer {
public:
    float radius = 0.5f;
    // The spot lies this far below the object, and stays level.
    float drop = 0;
};

}  // namespace holdover
