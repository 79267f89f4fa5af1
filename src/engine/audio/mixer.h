#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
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

    // Has a clip short enough to be held whole decoded on a thread of its own, so that its first playing does not wait
    // for it. Loading a clip calls it, mostly while the scene that holds it is being built.
    void decode_ahead(const std::shared_ptr<const AudioClip>& clip);
    // Sets the thread to work on the clips asked for since the last call. Call in every frame.
    void start_decoding();
    // The whole clip for one more voice, decoded when first asked for unless it was decoded ahead; the voice hands it
    // back as it ends.
    unsigned buffer_of(const AudioClip& clip);
    void hand_back(unsigned buffer);
    // Lets go of the decoded clips that no voice plays and nothing holds. Called as a scene opens, once the assets that
    // it does not hold are let go: the clips of the one before are seldom heard again soon, and all of them together
    // would come to several megabytes.
    void forget_unheard();
    // How many clips are held decoded, or are being decoded.
    std::size_t decoded_count() const { return buffers_.size(); }

private:
    struct Whole {
        int channels = 0;
        int rate = 0;
        std::vector<std::int16_t> samples;
    };
    // Decoded by whichever asks first, the thread or the clip's first voice; the other waits for it.
    class Ahead {
    public:
        explicit Ahead(std::string path) : path_(std::move(path)) {}
        Whole& get();

    private:
        std::string path_;
        std::once_flag once_;
        Whole whole_;
    };
    struct Decoded {
        // The latest loading of the clip.
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
        int voices = 0;
        // Until the buffer is filled from it.
        std::shared_ptr<Ahead> ahead;
    };

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::map<std::string, Decoded> buffers_;
    // Asked for since the last batch was started; each batch has a thread of its own.
    std::vector<std::shared_ptr<Ahead>> unstarted_;
    std::vector<std::future<void>> decoding_;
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
