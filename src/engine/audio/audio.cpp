#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/output.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/systems.h"
#include "platform/log.h"

namespace holdover {
namespace {

using audio::Mixer;
using audio::Voice;

constexpr float kInaudibleGain = 0.001f;
constexpr float kLowestPitch = 0.01f;
// The device runs a little behind the frames, so a voice is kept this long after its clip has ended.
constexpr float kRingOutSeconds = 0.1f;
// The mixer eases a change of gain over some 35 ms; a voice let go is turned down and lives on this long.
constexpr float kFadeOutSeconds = 0.05f;
// What a closing scene was playing fades out over this long instead, as music cut off in a few milliseconds is heard as
// cut off all the same.
constexpr float kSceneRingOutSeconds = 0.4f;

// One playing of a clip. It advances with the frames, and has a voice only while it is worth hearing.
struct Sound {
    std::uint64_t serial = 0;
    Ref<AudioSource> source;
    Asset<AudioClip> clip;
    // Started by `play_once`: it never loops and is not replaced by the next `play`.
    bool one_shot = false;
    float volume_scale = 1;
    float delay = 0;
    float position = 0;
    bool fresh = true;
    // Whether it has been weighed against the other clips that began to be heard in the same frame.
    bool weighed = false;
    // Heard through another playing of the same clip that began with it.
    bool doubled = false;
    Voice::Controls controls;
    std::unique_ptr<Voice> voice;

    bool loops() const { return !one_shot && source->loop; }
    bool has_ended() const { return position >= clip->length(); }
};

struct FadingVoice {
    std::unique_ptr<Voice> voice;
    float left = kFadeOutSeconds;
    // For a voice turned down step by step: what it was playing at, and over how long it falls.
    Voice::Controls from;
    float length = 0;
};

struct State {
    std::unique_ptr<Mixer> mixer;
    // Oldest first.
    std::vector<Sound> sounds;
    std::vector<FadingVoice> fading;
    bool muted = false;
    bool held = false;
    // From the closing of a scene to the end of the next update, when what it played is let go of.
    bool scene_closing = false;
    ObjectRef exempt_from_hold;
    // What every gain is multiplied by, and how fast it falls each second.
    float fade = 1;
    float fade_rate = 0;
    std::uint64_t playings = 0;
} state;

// A voice cut off in mid-sound would click.
void fade_out(Sound& sound) {
    if (!sound.voice) return;
    if (state.scene_closing && sound.controls.gain > 0) {
        state.fading.push_back({std::move(sound.voice), kSceneRingOutSeconds, sound.controls, kSceneRingOutSeconds});
        return;
    }
    Voice::Controls quiet = sound.controls;
    quiet.gain = 0;
    sound.voice->update(quiet);
    state.fading.push_back({std::move(sound.voice)});
}

template <class Predicate>
void drop_sounds(Predicate doomed) {
    for (Sound& sound : state.sounds)
        if (doomed(sound)) fade_out(sound);
    std::erase_if(state.sounds, doomed);
}

bool can_play(const AudioSource& source) {
    return source.enabled() && source.object().is_active();
}

bool is_held(const Sound& sound) {
    return state.held && !(state.exempt_from_hold && (&sound.source->object() == state.exempt_from_hold.get() ||
                                                      sound.source->object().is_inside(*state.exempt_from_hold)));
}

void advance(Sound& sound, float seconds) {
    if (std::exchange(sound.fresh, false) || is_held(sound)) return;
    if (sound.delay > 0) {
        sound.delay -= seconds;
        return;
    }
    const bool repeats = sound.loops() && !sound.has_ended();
    sound.position += seconds * std::max(sound.source->pitch, kLowestPitch);
    if (repeats) sound.position = std::fmod(sound.position, sound.clip->length());
}

ObjectRef find_listener() {
    ObjectRef listener;
    for (const Ref<Camera>& camera : Camera::all())
        if (!camera->orthographic) listener = camera->object();
    return listener;
}

// Halves with each doubling of the distance out to the source's range, and keeps that level beyond it: a range
// says how far a sound goes on fading, so that a gunfight across the map is still heard.
float gain_at(const AudioSource& source, float distance) {
    if (distance <= source.min_distance) return 1;
    return source.min_distance / std::min(distance, source.max_distance);
}

Voice::Controls controls_of(const Sound& sound, ObjectRef listener) {
    const AudioSource& source = *sound.source;
    const bool silent = state.muted || source.mute || sound.delay > 0 || sound.doubled || is_held(sound);
    Voice::Controls controls{.gain = silent ? 0 : clamp01(source.volume * sound.volume_scale) * state.fade,
                             .pitch = std::max(source.pitch, kLowestPitch),
                             .loop = sound.loops()};
    if (source.spatial && listener) {
        const Vec3 offset = source.object().position() - listener->position();
        controls.gain *= gain_at(source, length(offset));
        controls.direction = unit(inverse_of(listener->rotation()) * offset);
    }
    return controls;
}

// When voices run short, loops keep theirs; of the rest, quiet and nearly finished sounds go first.
float importance(const Sound* sound) {
    if (sound->controls.loop) return 1 + sound->controls.gain;
    return sound->controls.gain * (1 - sound->position / sound->clip->length());
}

// The same clip begun on several sources in one frame, such as the crashes of two vans that one blast wrecks, would add
// up sample for sample: twice as loud for two, and sooner or later over full scale. It is heard once instead, as loud
// as that many unlike sounds would be together. Loops are left alone, as their sources go their own ways.
void merge_doubles(ObjectRef listener) {
    std::map<std::string_view, std::vector<Sound*>> beginning;
    for (Sound& sound : state.sounds) {
        if (sound.weighed || sound.delay > 0 || sound.loops() || !(sound.controls.gain > kInaudibleGain)) continue;
        sound.weighed = true;
        beginning[sound.clip->path()].push_back(&sound);
    }
    for (const auto& [path, alike] : beginning) {
        if (alike.size() < 2) continue;
        Sound* const loudest =
            *std::ranges::max_element(alike, {}, [](const Sound* sound) { return sound->controls.gain; });
        float power = 0;
        for (Sound* sound : alike) {
            power += sound->controls.gain * sound->controls.gain;
            sound->doubled = sound != loudest;
            if (sound->doubled) sound->controls.gain = 0;
        }
        loudest->volume_scale *= std::sqrt(power) / loudest->controls.gain;
        loudest->controls = controls_of(*loudest, listener);
    }
}

void assign_voices() {
    const ObjectRef listener = find_listener();
    for (Sound& sound : state.sounds) sound.controls = controls_of(sound, listener);
    merge_doubles(listener);

    std::vector<Sound*> audible;
    for (Sound& sound : state.sounds) {
        if (sound.controls.gain > kInaudibleGain && (sound.voice || !sound.has_ended()))
            audible.push_back(&sound);
        else
            fade_out(sound);
    }

    std::ranges::stable_sort(audible, std::greater(), importance);
    for (; audible.size() > Mixer::kVoices; audible.pop_back()) fade_out(*audible.back());

    for (Sound* sound : audible) {
        if (sound->voice)
            sound->voice->update(sound->controls);
        else
            sound->source->guarded([&] {
                sound->voice = std::make_unique<Voice>(*state.mixer, *sound->clip, sound->position, sound->controls);
            });
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(std::string_view name) {
    const std::string file = "sounds/" + std::string(name) + ".ogg";
    if (!assets::exists(file)) fault("there is no sound \"" + std::string(name) + '"');
    const std::string path = assets::path_of(file);
    auto clip = std::make_shared<AudioClip>(path, audio::Decoder(path).length());
    if (state.mixer) state.mixer->decode_ahead(clip);
    return clip;
}

void AudioSource::describe(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("mute", mute);
    f("play_on_enable", play_on_enable);
    f("spatial", spatial);
    f("min_distance", min_distance);
    f("max_distance", max_distance);
}

void AudioSource::on_enable() {
    if (play_on_enable) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::play(float delay) {
    drop_sounds([&](const Sound& sound) { return sound.source.get() == this && !sound.one_shot; });
    if (clip && can_play(*this))
        state.sounds.push_back({.serial = ++state.playings, .source = this, .clip = clip, .delay = delay});
}

void AudioSource::play(Asset<AudioClip> next) {
    clip = std::move(next);
    play();
}

void AudioSource::play_once(const Asset<AudioClip>& sound, float volume_scale) {
    if (sound && can_play(*this))
        state.sounds.push_back({.serial = ++state.playings,
                                .source = this,
                                .clip = sound,
                                .one_shot = true,
                                .volume_scale = volume_scale});
}

void AudioSource::stop() {
    drop_sounds([&](const Sound& sound) { return sound.source.get() == this; });
}

bool AudioSource::is_playing() const {
    return std::ranges::any_of(state.sounds,
                               [&](const Sound& sound) { return sound.source.get() == this && !sound.has_ended(); });
}

namespace audio {

void register_components() {
    registry::add<AudioSource>("AudioSource");
}

void update() {
    state.fade = std::max(0.0f, state.fade - state.fade_rate * game_time::real_delta());
    for (FadingVoice& fading : state.fading) {
        fading.left -= game_time::real_delta();
        if (fading.length <= 0) continue;
        Voice::Controls lower = fading.from;
        lower.gain *= std::max(0.0f, fading.left / fading.length);
        fading.voice->update(lower);
    }
    std::erase_if(state.fading, [](const FadingVoice& fading) { return fading.left <= 0; });
    drop_sounds([](const Sound& sound) {
        return !sound.source || !can_play(*sound.source) || sound.position > sound.clip->length() + kRingOutSeconds;
    });
    for (Sound& sound : state.sounds) advance(sound, game_time::real_delta());
    if (state.mixer) state.mixer->start_decoding();
    if (state.mixer && !state.sounds.empty()) assign_voices();
    state.scene_closing = false;
}

void set_muted(bool muted) {
    state.muted = muted;
}

void set_held(bool held, ObjectRef except) {
    state.held = held;
    state.exempt_from_hold = except;
}

void fade_out_all(float seconds) {
    // The quicker of two fades wins.
    state.fade_rate = std::max(state.fade_rate, state.fade / std::max(seconds, 0.001f));
}

void close_scene() {
    state.scene_closing = true;
}

void lift_fade() {
    state.fade = 1;
    state.fade_rate = 0;
}

void open_device() {
    close_output();
    state.mixer = Mixer::open_device();
    if (!state.mixer) log::warning("there is no sound device; the game runs silent");
}

void open_loopback() {
    close_output();
    state.mixer = Mixer::open_loopback(kLoopbackRate);
    if (!state.mixer) fault("the sound library has no loopback device");
}

void close_output() {
    state.fading.clear();
    for (Sound& sound : state.sounds) sound.voice.reset();
    state.mixer.reset();
}

void forget_unheard_clips() {
    if (state.mixer) state.mixer->forget_unheard();
}

std::size_t decoded_clips() {
    return state.mixer ? state.mixer->decoded_count() : 0;
}

std::vector<float> mix(int frames) {
    return state.mixer ? state.mixer->render(frames) : std::vector<float>(2 * frames);
}

void set_suspended(bool suspended) {
    if (state.mixer) state.mixer->set_suspended(suspended);
}

double mixed_seconds() {
    return state.mixer ? state.mixer->clock_seconds() : 0;
}

std::vector<Playing> playing() {
    std::vector<Playing> heard;
    for (const Sound& sound : state.sounds)
        if (sound.voice) heard.push_back({sound.serial, sound.clip->path(), sound.controls.gain});
    return heard;
}

}  // namespace audio
}  // namespace holdover
