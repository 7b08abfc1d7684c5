#include "engine/audio/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// FFmpeg's free functions take the pointer's address so they can null it; these adapt them.
struct CloseFormat {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FreeSwr {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, CloseFormat>;
using CodecPtr = std::unique_ptr<AVCodecContext, FreeCodec>;
using FramePtr = std::unique_ptr<AVFrame, FreeFrame>;
using PacketPtr = std::unique_ptr<AVPacket, FreePacket>;
using SwrPtr = std::unique_ptr<SwrContext, FreeSwr>;

// A bad content file gets one line of our own; FFmpeg would add several of its own per frame.
void quietenFfmpeg() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Converts decoded frames to Pcm's format. It is set up from the first frame rather than from
// the stream, because some decoders only know their layout once they have decoded something,
// and set up again if a stream changes format midway.
class Resampler {
public:
    Resampler() = default;
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;
    ~Resampler() { av_channel_layout_uninit(&layout_); }

    bool add(const AVFrame& frame, std::vector<std::int16_t>& out) {
        if (!matches(frame)) {
            if (swr_ && !flush(out)) return false;
            if (!start(frame)) return false;
        }
        return convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples, out);
    }

    // What the resampler still holds back (its filter's tail).
    bool flush(std::vector<std::int16_t>& out) {
        if (!swr_) return true;
        return convert(nullptr, 0, out);
    }

private:
    bool matches(const AVFrame& frame) const {
        return swr_ && frame.sample_rate == rate_ && frame.format == format_ &&
               av_channel_layout_compare(&frame.ch_layout, &layout_) == 0;
    }

    bool start(const AVFrame& frame) {
        swr_.reset();
        av_channel_layout_uninit(&layout_);
        if (av_channel_layout_copy(&layout_, &frame.ch_layout) < 0) return false;
        rate_ = frame.sample_rate;
        format_ = frame.format;

        // A stream that names no layout gets the usual one for its channel count.
        AVChannelLayout in{};
        if (layout_.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, layout_.nb_channels);
        else if (av_channel_layout_copy(&in, &layout_) < 0)
            return false;

        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;  // 5.1 takes it non-const
        SwrContext* raw = nullptr;
        const int rc = swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, Pcm::rate, &in,
                                           static_cast<AVSampleFormat>(format_), rate_, 0, nullptr);
        const int inChannels = in.nb_channels;
        av_channel_layout_uninit(&in);
        if (rc < 0 || !raw) return false;
        SwrPtr swr(raw);

        // Mono goes to both sides at full level, as a mixer plays a mono file; FFmpeg's own
        // matrix would lower it by 3 dB.
        if (inChannels == 1) {
            const double both[2] = {1.0, 1.0};
            if (swr_set_matrix(swr.get(), both, 1) < 0) return false;
        }
        if (swr_init(swr.get()) < 0) return false;
        swr_ = std::move(swr);
        return true;
    }

    bool convert(const std::uint8_t** in, int inFrames, std::vector<std::int16_t>& out) {
        for (;;) {
            const int room = swr_get_out_samples(swr_.get(), inFrames);
            if (room < 0) return false;
            if (room == 0) return true;
            const std::size_t start = out.size();
            out.resize(start + static_cast<std::size_t>(room) * Pcm::channels);
            auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + start);
            const int got = swr_convert(swr_.get(), &dst, room, in, inFrames);
            out.resize(start + static_cast<std::size_t>(std::max(got, 0)) * Pcm::channels);
            if (got < 0) return false;
            // Input is taken whole in one call; only a flush may need more than one.
            if (in || got == 0) return true;
        }
    }

    SwrPtr swr_;
    AVChannelLayout layout_{};
    int rate_ = 0;
    int format_ = -1;
};

// Moves every frame the decoder has ready into `out`. False when decoding cannot go on.
bool takeFrames(AVCodecContext* decoder, AVFrame* frame, Resampler& resampler,
                std::vector<std::int16_t>& out) {
    for (;;) {
        const int rc = avcodec_receive_frame(decoder, frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return false;
        const bool ok = resampler.add(*frame, out);
        av_frame_unref(frame);
        if (!ok) return false;
    }
}

// Room for the whole sound up front when the container says how long it is; a header that
// claims hours is not believed.
void reserveFor(const AVFormatContext& format, std::vector<std::int16_t>& out) {
    if (format.duration <= 0) return;
    constexpr std::int64_t longest = 10LL * 60 * Pcm::rate;
    const std::int64_t frames = av_rescale(format.duration, Pcm::rate, AV_TIME_BASE) + Pcm::rate / 10;
    out.reserve(static_cast<std::size_t>(std::min(frames, longest)) * Pcm::channels);
}

}  // namespace

std::optional<Pcm> decodeSound(const std::filesystem::path& file) {
    quietenFfmpeg();

    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    FormatPtr format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;

    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return std::nullopt;
    // Cover art and other streams are never read.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;

    const AVStream* stream = format->streams[index];
    CodecPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0) return std::nullopt;
    decoder->pkt_timebase = stream->time_base;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) return std::nullopt;

    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    if (!packet || !frame) return std::nullopt;

    Pcm pcm;
    reserveFor(*format, pcm.samples);
    Resampler resampler;
    // A damaged packet is skipped and a broken tail ends the sound early: what decoded still
    // plays. Only a file that yields nothing at all is refused.
    bool decoding = true;
    while (decoding && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            decoding = takeFrames(decoder.get(), frame.get(), resampler, pcm.samples);
        av_packet_unref(packet.get());
    }
    if (decoding && avcodec_send_packet(decoder.get(), nullptr) >= 0)
        takeFrames(decoder.get(), frame.get(), resampler, pcm.samples);
    resampler.flush(pcm.samples);

    if (pcm.samples.empty()) return std::nullopt;
    pcm.samples.shrink_to_fit();
    return pcm;
}

}  // namespace engine
