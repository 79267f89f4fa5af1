#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/audio.h"
#include "platform/main_thread.h"

namespace holdover::audio {
namespace {

constexpr float kLongestWholeClip = 4;
// Together the pieces outlast the longest stall of the frame loop, a level's load.
constexpr int kStreamPieces = 6;
constexpr float kStreamPieceSeconds = 0.25f;
// Every sound is mastered with a little room above its peaks, but a firefight sums the shots, hits, calls and music of
// one moment to a tenth over full scale. This keeps such moments under the output's limiter, which would squash them.
constexpr float kMasterGain = 0.75f;

// The system's sound libraries complain on the terminal about every device they fail to find.
class QuietTerminal {
public:
    QuietTerminal() : terminal_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietTerminal() {
        dup2(terminal_, STDERR_FILENO);
        close(terminal_);
    }

private:
    int terminal_;
};

std::unique_ptr<Mixer> start(ALCdevice* device, std::vector<ALCint> attributes) {
    if (!device) return nullptr;
    // Each effect send, used or not, adds megabytes to the voices.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_MAX_AUXILIARY_SENDS, 0, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, kMasterGain);
    return std::make_unique<Mixer>(device, context);
}

void fill(ALuint buffer, int channels, int rate, const std::vector<std::int16_t>& samples) {
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof samples[0]), rate);
}

ALint state_of(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::open_device() {
    const QuietTerminal quiet;
    return start(alcOpenDevice(nullptr), {});
}

std::unique_ptr<Mixer> Mixer::open_loopback(int rate) {
    const QuietTerminal quiet;
    return start(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                                      ALC_FLOAT_SOFT, ALC_FREQUENCY, rate});
}

Mixer::~Mixer() {
    for (const auto& [path, decoded] : buffers_) alDeleteBuffers(1, &decoded.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void Mixer::set_suspended(bool suspended) {
    if (suspended)
        alcDevicePauseSOFT(device_);
    else
        alcDeviceResumeSOFT(device_);
}

double Mixer::clock_seconds() const {
    ALCint64SOFT nanoseconds = 0;
    alcGetInteger64vSOFT(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) * 1e-9;
}

std::vector<float> Mixer::render(int frames) {
    std::vector<float> samples(2 * frames);
    alcRenderSamplesSOFT(device_, samples.data(), frames);
    return samples;
}

Mixer::Whole& Mixer::Ahead::get() {
    std::call_once(once_, [this] {
        Decoder decoder(path_);
        whole_ = {decoder.channels(), decoder.rate(), decoder.read(kLongestWholeClip)};
    });
    return whole_;
}

void Mixer::decode_ahead(const std::shared_ptr<const AudioClip>& clip) {
    if (clip->length() > kLongestWholeClip) return;
    Decoded& decoded = buffers_[clip->path()];
    decoded.clip = clip;
    if (decoded.buffer || decoded.ahead) return;
    decoded.ahead = std::make_shared<Ahead>(clip->path());
    unstarted_.push_back(decoded.ahead);
}

void Mixer::start_decoding() {
    std::erase_if(decoding_, [](const std::future<void>& batch) {
        return batch.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (unstarted_.empty()) return;
    decoding_.push_back(std::async(std::launch::async, [batch = std::exchange(unstarted_, {})]() mutable {
        main_thread::give_way();
        for (std::shared_ptr<Ahead>& clip : batch) {
            try {
                clip->get();
            } catch (const std::exception&) {
                // Raised again to the clip's first voice, which decodes it once more.
            }
            // Played already, or forgotten unplayed, it is let go here.
            clip.reset();
        }
    }));
}

unsigned Mixer::buffer_of(const AudioClip& clip) {
    Decoded& decoded = buffers_[clip.path()];
    decoded.clip = clip.weak_from_this();
    if (!decoded.buffer) {
        const std::shared_ptr<Ahead> ahead =
            decoded.ahead ? std::exchange(decoded.ahead, nullptr) : std::make_shared<Ahead>(clip.path());
        const Whole& whole = ahead->get();
        alGenBuffers(1, &decoded.buffer);
        fill(decoded.buffer, whole.channels, whole.rate, whole.samples);
    }
    ++decoded.voices;
    return decoded.buffer;
}

void Mixer::hand_back(unsigned buffer) {
    for (auto& [path, decoded] : buffers_)
        if (decoded.buffer == buffer) --decoded.voices;
}

void Mixer::forget_unheard() {
    std::erase_if(buffers_, [](const auto& entry) {
        const Decoded& decoded = entry.second;
        if (decoded.voices > 0 || !decoded.clip.expired()) return false;
        if (decoded.buffer) alDeleteBuffers(1, &decoded.buffer);
        return true;
    });
}

Voice::Voice(Mixer& mixer, const AudioClip& clip, float from_seconds, const Controls& controls) : mixer_(mixer) {
    const ALuint whole = whole_ = clip.length() <= kLongestWholeClip ? mixer.buffer_of(clip) : 0;
    if (!whole) {
        stream_.emplace(clip.path(), kStreamPieceSeconds).seek(from_seconds);
        stream_buffers_.resize(kStreamPieces);
        alGenBuffers(kStreamPieces, stream_buffers_.data());
        spare_buffers_ = stream_buffers_;
    }

    alGenSources(1, &source_);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    update(controls);
    // A loop begins where its end rings on, and a clip taken up part way through begins mid-wave. Either would click
    // at full volume, so it starts silent and the next update eases it up, as the mixer eases every change of gain.
    if (controls.loop || from_seconds > 0) {
        alSourcef(source_, AL_GAIN, 0);
        set_->gain = 0;
    }
    if (whole) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(whole));
        alSourcef(source_, AL_SEC_OFFSET, from_seconds);
        alSourcePlay(source_);
    }
}

Voice::~Voice() {
    alDeleteSources(1, &source_);
    if (whole_) mixer_.hand_back(whole_);
    alDeleteBuffers(static_cast<ALsizei>(stream_buffers_.size()), stream_buffers_.data());
}

// Each call into the library takes its lock, and most voices hold still from one frame to the next.
void Voice::update(const Controls& controls) {
    if (set_ != controls) {
        if (!set_ || set_->gain != controls.gain) alSourcef(source_, AL_GAIN, controls.gain);
        if (!set_ || set_->pitch != controls.pitch) alSourcef(source_, AL_PITCH, controls.pitch);
        // OpenAL's space is right-handed.
        if (!set_ || set_->direction != controls.direction)
            alSource3f(source_, AL_POSITION, controls.direction.x, controls.direction.y, -controls.direction.z);
        if (!stream_ && (!set_ || set_->loop != controls.loop)) alSourcei(source_, AL_LOOPING, controls.loop);
        set_ = controls;
    }
    if (stream_) feed_stream(controls.loop);
}

void Voice::feed_stream(bool loop) {
    for (int played = state_of(source_, AL_BUFFERS_PROCESSED); played > 0; --played)
        alSourceUnqueueBuffers(source_, 1, &spare_buffers_.emplace_back());

    // One piece a frame keeps ahead of the playback and spreads the cost of decoding.
    if (spare_buffers_.empty()) return;
    auto samples = stream_->read();
    if (samples.empty() && loop) {
        stream_->seek(0);
        samples = stream_->read();
    }
    if (samples.empty()) return;

    const Decoder& format = stream_->format();
    fill(spare_buffers_.back(), format.channels(), format.rate(), samples);
    alSourceQueueBuffers(source_, 1, &spare_buffers_.back());
    spare_buffers_.pop_back();
    if (state_of(source_, AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace holdover::audio
