#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/anim/graph.h"
#include "engine/core/markup.h"

namespace holdover::anim {

class Rig;

enum Channel { Position, Rotation, Scale, Reach, Bend, ChannelCount };

// An object that the file names.
struct Track {
    std::string name;
    bool optional = false;
    // What any clip of the file keys; the rest is left alone.
    std::bitset<ChannelCount> channels;
};

// Two bones that bring a third, the end, to a point.
struct Limb {
    int end = 0;
    // Where the elbow or knee points at rest.
    Vec3 joint;
};

struct Wave {
    int track = 0;
    Vec3 position, rotation;
    float cycles = 1;
    float phase = 0;
};

struct ClipEvent {
    float time = 0;
    std::string call;
    // For messages.
    Node source;
};

struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    // By track.
    std::vector<std::array<Curve, ChannelCount>> curves;
    std::vector<Wave> waves;
    std::vector<ClipEvent> events;
};

// One file of assets/clips/ (docs/animation.md).
struct ClipSet {
    static std::shared_ptr<ClipSet> load(std::string_view name);

    // An unknown name is a fault.
    int clip_named(std::string_view clip) const;

    std::string name;
    std::vector<Track> tracks;
    std::vector<Limb> limbs;
    std::vector<Clip> clips;
    Graph graph;
    // The hierarchies it has been played on, each with its baked clips.
    std::vector<std::shared_ptr<Rig>> rigs;
};

}  // namespace holdover::anim
