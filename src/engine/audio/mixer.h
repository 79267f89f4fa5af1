#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/decoder.h"
#include "engine/core/math.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace holdover {
class AudioClip;
}

namespace holdover::audio {

// An open OpenAL device whose output passes through a limiter. One at a time; it must outlive its voices.
class Mixer {
public:
    static constexpr std::size_t kVoices = 32;

    // Null if there is no such device.
    static std::unique_ptr<Mixer> open_device();
    static std::unique_ptr<Mixer> open_loopback(int rate);
    Mixer(ALCdevice_struct* device, ALCcontext_struct* context) : device_(device), context_(context) {}
    ~Mixer();

    void set_suspended(bool suspended);
    double clock_seconds() const;
    // Loopback only.
    std::vector<float> render(int frames);

    // The whole clip, decoded when first asked for, for one more voice; the voice hands it back as it ends.
    unsigned buffer_of(const AudioClip& clip);
    void hand_back(unsigned buffer);
    // Lets go of the decoded clips that no voice plays. Called as a scene opens: the clips of the one before are seldom
    // heard again soon, and all of them together would come to several megabytes.
    void forget_unheard();
    // How many clips are held decoded.
    std::size_t decoded_count() const { return buffers_.size(); }

private:
    struct Decoded {
        unsigned buffer = 0;
        int voices = 0;
    };

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::map<std::string, Decoded> buffers_;
};

// One clip being heard. Long clips are decoded as they play.
class Voice {
public:
    struct Controls {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        // From the listener, in its space; zero for a sound without a place.
        Vec3 direction;

        bool operator==(const Controls&) const = default;
    };

    Voice(Mixer& mixer, const AudioClip& clip, float from_seconds, const Controls& controls);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Call in every frame.
    void update(const Controls& controls);

private:
    void feed_stream(bool loop);

    Mixer& mixer_;
    unsigned source_ = 0;
    // The whole clip, if it is not streamed.
    unsigned whole_ = 0;
    // As last handed to the source.
    std::optional<Controls> set_;
    std::optional<ReaderAhead> stream_;
    std::vector<unsigned> stream_buffers_;
    std::vector<unsigned> spare_buffers_;
};

}  // namespace holdover::audio
