// FFmpeg, bound when the first sound decodes. With its codecs, network and crypto libraries it
// is over a hundred shared objects, which would otherwise all load before main, although only
// the sound decoder, on a worker, calls it.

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

#include "engine/system/LateBinding.h"

// Every FFmpeg function the game calls. One the decoder starts to call goes here too, or the
// program does not link.
#define STACCATO_FFMPEG_FUNCTIONS(F)                                                                        \
    F(void, av_log_set_level, (int level), (level))                                                         \
    F(int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))                                    \
    F(AVFrame*, av_frame_alloc, (void), ())                                                                 \
    F(void, av_frame_free, (AVFrame * *frame), (frame))                                                     \
    F(void, av_frame_unref, (AVFrame * frame), (frame))                                                     \
    F(void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))        \
    F(void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))                                 \
    F(int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src))         \
    F(int, av_channel_layout_compare, (const AVChannelLayout* a, const AVChannelLayout* b), (a, b))         \
    F(int, av_dict_set, (AVDictionary * *dict, const char* key, const char* value, int flags),              \
      (dict, key, value, flags))                                                                            \
    F(AVDictionaryEntry*, av_dict_get,                                                                      \
      (const AVDictionary* dict, const char* key, const AVDictionaryEntry* prev, int flags),                \
      (dict, key, prev, flags))                                                                             \
    F(void, av_dict_free, (AVDictionary * *dict), (dict))                                                   \
    F(int, swr_alloc_set_opts2,                                                                             \
      (SwrContext * *swr, AVChannelLayout * outLayout, AVSampleFormat outFormat, int outRate,               \
       AVChannelLayout * inLayout, AVSampleFormat inFormat, int inRate, int logOffset, void* logContext),   \
      (swr, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))              \
    F(int, swr_set_matrix, (SwrContext * swr, const double* matrix, int stride), (swr, matrix, stride))     \
    F(int, swr_init, (SwrContext * swr), (swr))                                                             \
    F(void, swr_free, (SwrContext * *swr), (swr))                                                           \
    F(int, swr_get_out_samples, (SwrContext * swr, int inSamples), (swr, inSamples))                        \
    F(int, swr_convert, (SwrContext * swr, uint8_t * *out, int outCount, const uint8_t** in, int inCount),  \
      (swr, out, outCount, in, inCount))                                                                    \
    F(AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))                             \
    F(void, avcodec_free_context, (AVCodecContext * *context), (context))                                   \
    F(int, avcodec_parameters_to_context, (AVCodecContext * context, const AVCodecParameters* par),         \
      (context, par))                                                                                       \
    F(int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),         \
      (context, codec, options))                                                                            \
    F(int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet), (context, packet))      \
    F(int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame), (context, frame))             \
    F(AVPacket*, av_packet_alloc, (void), ())                                                               \
    F(void, av_packet_free, (AVPacket * *packet), (packet))                                                 \
    F(void, av_packet_unref, (AVPacket * packet), (packet))                                                 \
    F(int, avformat_open_input,                                                                             \
      (AVFormatContext * *context, const char* url, const AVInputFormat* format, AVDictionary** options),   \
      (context, url, format, options))                                                                      \
    F(int, avformat_find_stream_info, (AVFormatContext * context, AVDictionary * *options), (context, options)) \
    F(int, av_find_best_stream,                                                                             \
      (AVFormatContext * context, AVMediaType type, int wanted, int related, const AVCodec** decoder,        \
       int flags),                                                                                          \
      (context, type, wanted, related, decoder, flags))                                                     \
    F(int, av_read_frame, (AVFormatContext * context, AVPacket * packet), (context, packet))                \
    F(void, avformat_close_input, (AVFormatContext * *context), (context))

// The libraries by the names their packages install, of the major versions the headers are.
#define STACCATO_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)

// Each list entry is a return type, a name, the parameters and the arguments; the parentheses keep
// their commas inside one macro argument. The file names are built from the headers' major
// versions, so a major of 60 for avcodec would give libavcodec.so.60. They must match because the
// decoder reads fields of structs such as AVFrame directly, and another major version may lay them
// out differently. AV_STRINGIFY expands the version macro before quoting it, where a bare # would
// quote the macro's name. The libraries are listed with each one after those it depends on: avutil
// first, avformat last.
STACCATO_LATE_BOUND_LIBRARY(STACCATO_FFMPEG_FUNCTIONS, "FFmpeg (no sound will play)",
                            STACCATO_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
                            STACCATO_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
                            STACCATO_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
                            STACCATO_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR))
