/*
 * Decodes the video stream of an MP4 file with FFmpeg and hands out its pictures as RGBA by time.
 * Opening a Video decodes the first frame into `next`; advance_to then swaps `next` into `due` for
 * each frame whose time has come, decodes another behind it, and converts just the last one
 * reached. FFmpeg's error codes pass through checked and come out as VideoError.
 */
#include "platform/video.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace holdover {
namespace {

// The scaler writes whole vectors, and so a little past the last row.
constexpr std::size_t kScalerSlack = 64;

void* open_library(const char* name) {
    void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!library) throw VideoError(dlerror());
    return library;
}

void* find_function(void* library, const char* name) {
    void* function = dlsym(library, name);
    if (!function) throw VideoError(dlerror());
    return function;
}

// The decoders bring some 130 libraries with them. Linked in, they would add about 80 ms and 15 MB to every launch,
// so they are loaded with the first video.
struct Functions {
    // Also yields the functions of libavcodec and libavutil, which it depends on.
    void* format = open_library("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    // The major version comes from the headers, so that the struct layouts compiled in here are
    // those of the library loaded.
    void* scale = open_library("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));

// Each import takes its type from the header's declaration, so calls through it are type-checked
// like direct ones. Members are initialised in order of declaration, so both library handles must
// stand above the imports.
#define IMPORT(library, name) \
    decltype(&::name) name = reinterpret_cast<decltype(&::name)>(find_function(library, #name))
    IMPORT(format, av_find_best_stream);
    IMPORT(format, av_find_input_format);
    IMPORT(format, av_frame_alloc);
    IMPORT(format, av_frame_free);
    IMPORT(format, av_log_set_level);
    IMPORT(format, av_packet_alloc);
    IMPORT(format, av_packet_free);
    IMPORT(format, av_packet_unref);
    IMPORT(format, av_read_frame);
    IMPORT(format, av_strerror);
    IMPORT(format, avcodec_alloc_context3);
    IMPORT(format, avcodec_free_context);
    IMPORT(format, avcodec_open2);
    IMPORT(format, avcodec_parameters_to_context);
    IMPORT(format, avcodec_receive_frame);
    IMPORT(format, avcodec_send_packet);
    IMPORT(format, avformat_close_input);
    IMPORT(format, avformat_open_input);
    IMPORT(scale, sws_freeContext);
    IMPORT(scale, sws_getCachedContext);
    IMPORT(scale, sws_scale);
#undef IMPORT
};

int checked(const Functions& av, int result) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    av.av_strerror(result, reason, sizeof reason);
    throw VideoError(reason);
}

}  // namespace

// `av` must stay the first member, since the initialisers of `packet`, `due` and `next` call
// through it. If open throws halfway, the destructor still runs, and FFmpeg's free functions
// accept the pointers that are still null.
struct Video::Decoder {
    const Functions& av;
    AVFormatContext* file = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = av.av_packet_alloc();
    // Decoding runs one frame ahead of what is shown.
    AVFrame* due = av.av_frame_alloc();
    AVFrame* next = av.av_frame_alloc();
    // False once the decoder has run dry; `due` then holds the last frame.
    bool has_next = false;
    int stream = 0;
    std::int64_t first_stamp = 0;

    explicit Decoder(const Functions& functions) : av(functions) {}

    ~Decoder() {
        av.av_frame_free(&next);
        av.av_frame_free(&due);
        av.av_packet_free(&packet);
        av.sws_freeContext(scaler);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&file);
    }

    void open(const std::string& path) {
        av.av_log_set_level(AV_LOG_QUIET);
        // The "file:" prefix keeps a path with a colon in it from being taken for a protocol.
        checked(av, av.avformat_open_input(&file, ("file:" + path).c_str(), av.av_find_input_format("mp4"), nullptr));
        const AVCodec* kind = nullptr;
        stream = checked(av, av.av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, &kind, 0));
        codec = av.avcodec_alloc_context3(kind);
        checked(av, av.avcodec_parameters_to_context(codec, file->streams[stream]->codecpar));
        checked(av, av.avcodec_open2(codec, kind, nullptr));
        decode_next();
        if (!has_next) throw VideoError("it holds no picture");
        first_stamp = next->best_effort_timestamp;
    }

    // Feeds packets until a frame comes out, which can take several. Receiving first releases what
    // `next` held, so the frame that advance_to swapped out is reused.
    void decode_next() {
        int result = 0;
        while ((result = av.avcodec_receive_frame(codec, next)) == AVERROR(EAGAIN)) feed();
        has_next = result != AVERROR_EOF;
        if (has_next) checked(av, result);
    }

    // At the end of the file a null packet makes the decoder give up the frames it still holds and
    // then report AVERROR_EOF, which ends the loop in decode_next. Packets of other streams are
    // dropped, and that loop asks again.
    void feed() {
        av.av_packet_unref(packet);
        const int result = av.av_read_frame(file, packet);
        const bool at_end = result == AVERROR_EOF;
        if (!at_end) checked(av, result);
        if (at_end || packet->stream_index == stream)
            checked(av, av.avcodec_send_packet(codec, at_end ? nullptr : packet));
    }

    // With a time base of 1/1000 and a first stamp of 200, stamp 700 is at 0.5 seconds.
    double seconds_at(std::int64_t stamp) const {
        return static_cast<double>(stamp - first_stamp) * av_q2d(file->streams[stream]->time_base);
    }

    void convert_due(Picture& picture) {
        scaler =
            av.sws_getCachedContext(scaler, due->width, due->height, static_cast<AVPixelFormat>(due->format),
                                    due->width, due->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) throw VideoError("its pixel format is unknown");
        picture.width = due->width;
        picture.height = due->height;
        const int strides[4] = {picture.width * 4};
        // The buffer is longer than the picture: 640 by 360 takes 921,600 bytes and the slack, so
        // its size does not give the row count.
        picture.rgba.resize(std::size_t(strides[0]) * picture.height + kScalerSlack);
        std::uint8_t* const planes[4] = {picture.rgba.data()};
        checked(av, av.sws_scale(scaler, due->data, due->linesize, 0, due->height, planes, strides));
    }
};

Video::Video(const std::string& path) {
    // Loaded once and shared by every Video. If loading throws, the next Video tries again.
    static const Functions functions;
    decoder_ = std::make_unique<Decoder>(functions);
    decoder_->open(path);
}

Video::~Video() = default;

// Overtaken frames are decoded but not converted: with frames at 0, 0.04 and 0.08, a first call
// with 0.09 returns the third. An earlier time than before does not go back. The result points to
// picture_, which the next new picture overwrites.
const Video::Picture* Video::advance_to(double seconds) {
    Decoder& decoder = *decoder_;
    bool changed = false;
    while (decoder.has_next && decoder.seconds_at(decoder.next->best_effort_timestamp) <= seconds) {
        std::swap(decoder.due, decoder.next);
        decoder.decode_next();
        changed = true;
    }
    // The last frame gets its own duration: one at 4.5 that lasts 0.5 is finished at 5. has_next
    // turns false only after a swap, so `due` holds a real frame by then.
    finished_ = !decoder.has_next &&
                decoder.seconds_at(decoder.due->best_effort_timestamp + decoder.due->pkt_duration) <= seconds;
    if (!changed) return nullptr;
    decoder.convert_due(picture_);
    return &picture_;
}

}  // namespace holdover
