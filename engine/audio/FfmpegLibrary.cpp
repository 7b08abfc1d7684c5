#include "engine/audio/FfmpegLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
}

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/log/Log.h"

// Every FFmpeg function the game calls: F(library, result, name, (parameters), (arguments)).
// The definitions below must match FFmpeg's own declarations, so the compiler checks each
// line against the headers. A function the decoder starts to call goes here too, or the
// program does not link.
#define STACCATO_FFMPEG_FUNCTIONS(F)                                                                             \
    F(avutil, void, av_log_set_level, (int level), (level))                                                      \
    F(avutil, int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))                                 \
    F(avutil, AVFrame*, av_frame_alloc, (void), ())                                                              \
    F(avutil, void, av_frame_free, (AVFrame * *frame), (frame))                                                  \
    F(avutil, void, av_frame_unref, (AVFrame * frame), (frame))                                                  \
    F(avutil, void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))     \
    F(avutil, void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))                              \
    F(avutil, int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src))      \
    F(avutil, int, av_channel_layout_compare, (const AVChannelLayout* a, const AVChannelLayout* b), (a, b))      \
    F(avutil, int, av_dict_set, (AVDictionary * *dict, const char* key, const char* value, int flags),           \
      (dict, key, value, flags))                                                                                 \
    F(avutil, AVDictionaryEntry*, av_dict_get,                                                                   \
      (const AVDictionary* dict, const char* key, const AVDictionaryEntry* prev, int flags),                     \
      (dict, key, prev, flags))                                                                                  \
    F(avutil, void, av_dict_free, (AVDictionary * *dict), (dict))                                                \
    F(swresample, int, swr_alloc_set_opts2,                                                                      \
      (SwrContext * *swr, AVChannelLayout * outLayout, AVSampleFormat outFormat, int outRate,                    \
       AVChannelLayout * inLayout, AVSampleFormat inFormat, int inRate, int logOffset, void* logContext),        \
      (swr, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))                   \
    F(swresample, int, swr_set_matrix, (SwrContext * swr, const double* matrix, int stride), (swr, matrix, stride)) \
    F(swresample, int, swr_init, (SwrContext * swr), (swr))                                                      \
    F(swresample, void, swr_free, (SwrContext * *swr), (swr))                                                    \
    F(swresample, int, swr_get_out_samples, (SwrContext * swr, int inSamples), (swr, inSamples))                 \
    F(swresample, int, swr_convert,                                                                              \
      (SwrContext * swr, uint8_t * *out, int outCount, const uint8_t** in, int inCount),                         \
      (swr, out, outCount, in, inCount))                                                                         \
    F(avcodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))                         \
    F(avcodec, void, avcodec_free_context, (AVCodecContext * *context), (context))                               \
    F(avcodec, int, avcodec_parameters_to_context, (AVCodecContext * context, const AVCodecParameters* par),     \
      (context, par))                                                                                            \
    F(avcodec, int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),     \
      (context, codec, options))                                                                                 \
    F(avcodec, int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet), (context, packet))  \
    F(avcodec, int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame), (context, frame))         \
    F(avcodec, AVPacket*, av_packet_alloc, (void), ())                                                           \
    F(avcodec, void, av_packet_free, (AVPacket * *packet), (packet))                                             \
    F(avcodec, void, av_packet_unref, (AVPacket * packet), (packet))                                             \
    F(avformat, int, avformat_open_input,                                                                        \
      (AVFormatContext * *context, const char* url, const AVInputFormat* format, AVDictionary** options),        \
      (context, url, format, options))                                                                           \
    F(avformat, int, avformat_find_stream_info, (AVFormatContext * context, AVDictionary * *options),            \
      (context, options))                                                                                        \
    F(avformat, int, av_find_best_stream,                                                                        \
      (AVFormatContext * context, AVMediaType type, int wanted, int related, const AVCodec** decoder, int flags), \
      (context, type, wanted, related, decoder, flags))                                                          \
    F(avformat, int, av_read_frame, (AVFormatContext * context, AVPacket * packet), (context, packet))           \
    F(avformat, void, avformat_close_input, (AVFormatContext * *context), (context))

namespace engine::ffmpeg {

namespace {

// The libraries by the names their packages install, of the major versions the headers are.
#define STACCATO_SONAME(lib, MAJOR) "lib" #lib ".so." AV_STRINGIFY(MAJOR)
constexpr const char* kAvutil = STACCATO_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kSwresample = STACCATO_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR);
constexpr const char* kAvcodec = STACCATO_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvformat = STACCATO_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR);
#undef STACCATO_SONAME

struct Functions {
#define STACCATO_POINTER(lib, result, name, params, args) decltype(&::name) name = nullptr;
    STACCATO_FFMPEG_FUNCTIONS(STACCATO_POINTER)
#undef STACCATO_POINTER
};

Functions functions;
bool loaded = false;

// Opened for the rest of the process: the decoded sounds never point into FFmpeg, but a
// decoder may run on some worker at any time.
bool open() {
    void* avutil = dlopen(kAvutil, RTLD_NOW | RTLD_LOCAL);
    void* swresample = dlopen(kSwresample, RTLD_NOW | RTLD_LOCAL);
    void* avcodec = dlopen(kAvcodec, RTLD_NOW | RTLD_LOCAL);
    void* avformat = dlopen(kAvformat, RTLD_NOW | RTLD_LOCAL);
    if (!avutil || !swresample || !avcodec || !avformat) {
        log::error("cannot load FFmpeg, sounds will not play: %s", dlerror());
        return false;
    }
    std::string missing;
#define STACCATO_LOOKUP(lib, result, name, params, args)                               \
    functions.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));           \
    if (!functions.name) missing += std::string(missing.empty() ? "" : ", ") + #name;
    STACCATO_FFMPEG_FUNCTIONS(STACCATO_LOOKUP)
#undef STACCATO_LOOKUP
    if (!missing.empty()) {
        log::error("cannot load FFmpeg, sounds will not play: %s not found", missing.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool load() {
    static std::once_flag once;
    std::call_once(once, [] { loaded = open(); });
    return loaded;
}

}  // namespace engine::ffmpeg

// FFmpeg's functions for the rest of the program, each passing straight into the library.
// They are linked into the program but, as it exports nothing, never seen by FFmpeg's own
// libraries, which keep calling each other directly.
extern "C" {
#define STACCATO_FORWARD(lib, result, name, params, args) \
    result name params { return engine::ffmpeg::functions.name args; }
STACCATO_FFMPEG_FUNCTIONS(STACCATO_FORWARD)
#undef STACCATO_FORWARD
}
