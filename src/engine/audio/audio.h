#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace holdover {

// A sound from assets/sounds/, named without ".ogg".
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static std::shared_ptr<AudioClip> load(std::string_view name);
    AudioClip(std::string path, float length) : path_(std::move(path)), length_(length) {}

    const std::string& path() const { return path_; }
    float length() const { return length_; }

private:
    std::string path_;
    float length_;
};

// Plays clips at its object. Sound runs on real time and stops when the source is disabled. Whether a source is
// playing depends on the frames alone, never on the sound device.
class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool play_on_enable = false;
    // Heard from its place, at full volume within `min_distance`, by the topmost perspective camera.
    bool spatial = false;
    float min_distance = 8;
    float max_distance = 200;

    // Starts `clip` from its beginning; without a clip, nothing.
    void play(float delay = 0);
    // Sets `clip` and plays it.
    void play(Asset<AudioClip> next);
    // Plays over whatever else is playing.
    void play_once(const Asset<AudioClip>& sound, float volume_scale = 1);
    void stop();
    // Also while it waits for its delay, and for sounds started with `play_once`.
    bool is_playing() const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

namespace audio {
// Silences everything, whatever the sources say.
void set_muted(bool muted);
// Holds every sound where it is, but for the sources on and below `except`.
void set_held(bool held, ObjectRef except = {});
// Turns everything down to silence over `seconds` of real time, ahead of a change of scene that would cut it off.
// What the next scene plays is heard at full volume again.
void fade_out_all(float seconds);
}  // namespace audio

}  // namespace holdover
