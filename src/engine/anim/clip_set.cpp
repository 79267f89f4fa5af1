/*
 * Reads one clip file into a ClipSet. Reader walks the root's children in file order, storing
 * poses by name, turning limbs into track indices and building a clip's curves from its keys, so a
 * pose or limb has to stand before the clip that uses it. Tracks are added as names turn up, which
 * is why the clips' curve lists get their final size after the last child. The graph is read at
 * the very end, because its states refer to clips by index.
 */
#include "engine/anim/clip_set.h"

#include <fmt/core.h>

#include <cctype>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/fault.h"
#include "engine/scene/fields.h"

namespace holdover::anim {
namespace {

// What a pose says about one object.
struct Setting {
    // An empty value means that the pose is silent about the channel. That differs from zero:
    // lay_over lets the lower pose show through.
    std::array<std::optional<Vec3>, ChannelCount> values;
    // The object in whose space the reach and the rotation are given, or empty for none.
    std::string space;
};
using Pose = std::map<std::string, Setting>;

Vec3 neutral(int channel) {
    return channel == Scale ? Vec3(1) : Vec3();
}

std::string other_side(std::string name) {
    if (name.ends_with('L'))
        name.back() = 'R';
    else if (name.ends_with('R'))
        name.back() = 'L';
    return name;
}

// Reflects the pose across the plane x = 0 and swaps the sides: HandL at (0.3, 1, 0) becomes HandR
// at (-0.3, 1, 0). Rotations about y and z change sign, while those about x stay.
Pose mirrored(const Pose& pose) {
    Pose result;
    // The binding copies each entry, so the changes below do not reach the pose that was passed
    // in.
    for (auto [name, setting] : pose) {
        for (const Channel channel : {Position, Reach, Bend})
            if (auto& value = setting.values[channel]) value->x = -value->x;
        if (auto& rotation = setting.values[Rotation]) *rotation *= Vec3(1, -1, -1);
        setting.space = other_side(setting.space);
        result[other_side(name)] = setting;
    }
    return result;
}

void lay_over(Pose& pose, const Pose& top) {
    for (const auto& [name, setting] : top) {
        Setting& below = pose[name];
        for (int channel = 0; channel < ChannelCount; ++channel)
            if (setting.values[channel]) below.values[channel] = setting.values[channel];
        // The space belongs to the reach. A top pose that merely turns a hand must not move the
        // reach below it into another space.
        if (setting.values[Reach]) below.space = setting.space;
    }
}

// Reads one object's element into `pose`. `move` and `turn` add to the pose's own value, or else to that of `base`.
void read_setting(const Node& node, Pose& pose, const Pose& base) {
    // <Spine> is short for <object name="Spine">. The capital tells an object from a misspelt
    // element.
    if (node.tag != "object" && !std::isupper(static_cast<unsigned char>(node.tag.front())))
        node.fail("unknown element <" + node.tag + ">");
    Fields f(node);
    std::string name = node.tag;
    if (node.tag == "object") f("name", name);

    Setting& setting = pose[name];
    // A new reach must not inherit the space of the one it replaces; without an "in" it has none.
    if (node.find("reach")) setting.space.clear();
    f("position", setting.values[Position]);
    f("rotation", setting.values[Rotation]);
    f("scale", setting.values[Scale]);
    f("reach", setting.values[Reach]);
    f("bend", setting.values[Bend]);
    f("in", setting.space);

    const Setting below = base.contains(name) ? base.at(name) : Setting{};
    // With no reach here, a "move" below may add to the base's reach, and the sum means nothing
    // outside the base's space.
    if (!setting.values[Reach]) setting.space = below.space;
    const auto add = [&](std::string_view attribute, Channel channel) {
        std::optional<Vec3> extra;
        f(attribute, extra);
        // The pose's own value wins over the base's, and zero stands in for both. With a base
        // position of (0, 1, 0), a move of (0, 0.5, 0) gives (0, 1.5, 0).
        if (extra)
            setting.values[channel] = setting.values[channel].value_or(below.values[channel].value_or(Vec3())) + *extra;
    };
    // For an object that reaches, here or in the base, the target moves instead of the object's
    // position.
    add("move", setting.values[Reach] || below.values[Reach] ? Reach : Position);
    add("turn", Rotation);
    f.finish();
}

// The names stand in the order of KeyEase's enumerators. Keep the two lists in step.
void read_ease(Fields& f, KeyEase& ease) {
    f.choice("ease", ease, {"smooth", "linear", "in", "out", "step"});
}

class Reader {
public:
    explicit Reader(ClipSet& set) : set_(set) {}

    void read(const Node& root) {
        Fields f(root);
        f("optional", optional_);
        f.content();
        f.finish();

        const Node* graph = nullptr;
        for (const Node& node : root.children) {
            if (node.tag == "pose")
                read_pose(node);
            else if (node.tag == "limb")
                read_limb(node);
            else if (node.tag == "clip")
                read_clip(node);
            else if (node.tag == "graph")
                graph = &node;
            else
                node.fail("unknown element <" + node.tag + ">");
        }
        // Graph's constructor takes the first clip's name as its default, so it needs at least
        // one.
        if (set_.clips.empty()) root.fail("there is no clip");
        // Later clips and waves may have added tracks that earlier clips had no room for. Their
        // new curves stay empty.
        for (Clip& clip : set_.clips) clip.curves.resize(set_.tracks.size());
        set_.graph = Graph(set_.clips, graph);
    }

private:
    struct PosedKey {
        float time = 0;
        KeyEase ease = KeyEase::Smooth;
        Pose pose;
        // It also holds what it does not mention, at the rest pose.
        bool whole = false;
    };

    // Returns the index of the named track, adding it at first mention. The optional flag is
    // settled at that moment, so optional_ has to be filled before any element is read.
    int track(const std::string& name) {
        const auto found = std::ranges::find(set_.tracks, name, &Track::name);
        if (found != set_.tracks.end()) return static_cast<int>(found - set_.tracks.begin());
        set_.tracks.push_back({name, std::ranges::count(optional_, name) > 0, {}});
        return static_cast<int>(set_.tracks.size()) - 1;
    }

    // The poses that an attribute lists, laid over each other.
    Pose named_poses(const Node& node, Fields& f, std::string_view attribute) const {
        std::string names;
        f(attribute, names);
        Pose pose;
        std::istringstream words(names);
        for (std::string name; words >> name;) {
            if (!poses_.contains(name)) node.fail("unknown pose \"" + name + "\"");
            lay_over(pose, poses_.at(name));
        }
        return pose;
    }

    // Finishes a <pose> or a <key>: the poses it names, mirrored if it says so, then its own settings.
    Pose compose(const Node& node, Fields& f, std::string_view attribute, const Pose& base) const {
        Pose pose = named_poses(node, f, attribute);
        bool mirror = false;
        f("mirror", mirror);
        // Mirrors the named poses alone. The element's own settings are read afterwards and apply
        // as written.
        if (mirror) pose = mirrored(pose);
        for (const Node& child : f.content()->children) read_setting(child, pose, base);
        f.finish();
        return pose;
    }

    void read_pose(const Node& node) {
        Fields f(node);
        std::string name;
        f("name", name);
        Pose pose = compose(node, f, "from", {});
        if (!poses_.emplace(name, std::move(pose)).second) node.fail("a second pose \"" + name + "\"");
    }

    void read_limb(const Node& node) {
        Fields f(node);
        std::string end;
        Vec3 joint = kForward;
        f("end", end);
        f("joint", joint);
        f.finish();
        set_.limbs.push_back({track(end), joint});
    }

    PosedKey read_key(const Node& node, const Clip& clip, const Pose& base, KeyEase ease) const {
        Fields f(node);
        // Naming a pose makes a key whole. Without one it keys just the channels it mentions, and
        // the others run on past it to their next key.
        PosedKey key{0, ease, {}, node.find("pose") != nullptr};
        f("time", key.time);
        read_ease(f, key.ease);
        // The tolerance admits rounded times: in a clip of length 1, a key at 1.0005 passes and
        // one at 1.002 fails.
        if (key.time < 0 || key.time > clip.length + kTimeTolerance) node.fail("the key lies outside its clip");
        if (key.whole) key.pose = base;
        lay_over(key.pose, compose(node, f, "pose", base));
        return key;
    }

    Wave read_wave(const Node& node) {
        Fields f(node);
        Wave wave;
        std::string object = ".";
        f("object", object);
        f("position", wave.position);
        f("rotation", wave.rotation);
        f("cycles", wave.cycles);
        f("phase", wave.phase);
        f.finish();
        wave.track = track(object);
        // A wave has no curve to mark its channels, so it does that itself, for the attributes
        // that were written.
        if (node.find("position")) set_.tracks[wave.track].channels.set(Position);
        if (node.find("rotation")) set_.tracks[wave.track].channels.set(Rotation);
        return wave;
    }

    static ClipEvent read_event(const Node& node) {
        Fields f(node);
        ClipEvent event{0, {}, node};
        f("time", event.time);
        f("call", event.call);
        f.finish();
        return event;
    }

    void read_clip(const Node& node) {
        Fields f(node);
        Clip clip;
        KeyEase ease = KeyEase::Smooth;
        f("name", clip.name);
        f("length", clip.length);
        f("loop", clip.loop);
        read_ease(f, ease);
        const Pose base = named_poses(node, f, "pose");
        f.content();
        f.finish();
        if (clip.length <= 0) node.fail("a clip needs a length above 0");
        if (std::ranges::count(set_.clips, clip.name, &Clip::name)) node.fail("a second clip \"" + clip.name + "\"");

        std::vector<PosedKey> keys;
        for (const Node& child : node.children) {
            if (child.tag == "key")
                keys.push_back(read_key(child, clip, base, ease));
            else if (child.tag == "wave")
                clip.waves.push_back(read_wave(child));
            else if (child.tag == "event")
                clip.events.push_back(read_event(child));
            else
                child.fail("unknown element <" + child.tag + ">");
        }

        // The union of the base and all keys decides which channels get a curve. The values
        // gathered here are not used, since curve_of goes back to the keys.
        Pose mentioned = base;
        for (const PosedKey& key : keys) lay_over(mentioned, key.pose);
        for (const auto& [name, setting] : mentioned) {
            const int index = track(name);
            // Limbs are looked up among those read so far, by the track of their end.
            if (setting.values[Reach] && !std::ranges::count(set_.limbs, index, &Limb::end))
                node.fail(name + " reaches, but is not the end of a <limb>");
            // track() may just have added an entry, so the list must grow before it is indexed.
            clip.curves.resize(set_.tracks.size());
            for (int channel = 0; channel < ChannelCount; ++channel) {
                if (!setting.values[channel]) continue;
                set_.tracks[index].channels.set(channel);
                clip.curves[index][channel] = curve_of(name, channel, clip, base, keys);
            }
        }
        set_.clips.push_back(std::move(clip));
    }

    // What `pose` says about a channel. With `whole`, silence means the rest pose; a limb has no such reach.
    std::optional<SpacedValue> value_in(const Pose& pose, const std::string& name, int channel, bool whole) {
        const auto found = pose.find(name);
        if (found == pose.end() || !found->second.values[channel]) {
            if (!whole || channel == Reach || channel == Bend) return std::nullopt;
            if (found == pose.end()) return SpacedValue{neutral(channel)};
        }
        const Setting& setting = found->second;
        const bool spaced = !setting.space.empty() && (channel == Reach || channel == Rotation);
        // Looking up the space may itself add a track, so set_.tracks can grow while a clip's
        // curves are being built.
        return SpacedValue{setting.values[channel].value_or(neutral(channel)),
                           spaced ? track(setting.space) : SpacedValue::kOwnSpace};
    }

    // Collects one channel's keys. A mentioned channel has a value in a key or in the base, so its
    // curve never ends up empty, as Curve::at requires.
    Curve curve_of(const std::string& name, int channel, const Clip& clip, const Pose& base,
                   const std::vector<PosedKey>& keys) {
        Curve curve;
        for (const PosedKey& key : keys)
            if (const auto value = value_in(key.pose, name, channel, key.whole))
                curve.add({key.time, *value, key.ease});
        // A clip that does not loop starts from its base: with a first key at 0.5, it moves there
        // from the base value at 0. A reach missing from the base gets no such key, and the curve
        // holds its first one instead.
        if (curve.empty() || (!clip.loop && curve.first_time() > 0))
            if (const auto value = value_in(base, name, channel, true)) curve.add({0, *value});
        if (clip.loop) curve.close_loop(clip.length);
        return curve;
    }

    static constexpr float kTimeTolerance = 1e-3f;

    ClipSet& set_;
    std::map<std::string, Pose> poses_;
    std::vector<std::string> optional_;
};

}  // namespace

// The set keeps the full name, arguments included, while the path uses just the asset's part of
// it.
std::shared_ptr<ClipSet> ClipSet::load(std::string_view name) {
    const AssetName asset = split_arguments(name);
    auto set = std::make_shared<ClipSet>();
    set->name = name;
    Reader(*set).read(read_markup("clips/" + asset.name + ".xml", asset.arguments));
    return set;
}

// The index returned is the clip's place in `clips`, the same number that State::clip holds.
int ClipSet::clip_named(std::string_view clip) const {
    const auto found = std::ranges::find(clips, clip, &Clip::name);
    if (found == clips.end()) fault(fmt::format("{} has no clip \"{}\"", name, clip));
    return static_cast<int>(found - clips.begin());
}

}  // namespace holdover::anim
