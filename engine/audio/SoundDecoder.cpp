#include "engine/audio/SoundDecoder.h"

#include <SDL2/SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct CloseSoundFile {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
struct FreeAudioStream {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};
using SoundFilePtr = std::unique_ptr<SNDFILE, CloseSoundFile>;
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, FreeAudioStream>;

// The longest effect is a few seconds; a file that decodes to more is a broken or hostile one
// (a WAV that claims 1 Hz turns every byte into a thousand frames at 48 kHz).
constexpr std::int64_t maxFrames = std::int64_t{maxSoundSeconds} * Pcm::rate;

// Why a file's header is refused; empty for one in bounds.
std::string headerProblem(const SF_INFO& info) {
    if (info.samplerate < minSoundRate || info.samplerate > maxSoundRate)
        return "sample rate " + std::to_string(info.samplerate) + " Hz";
    if (info.channels < 1 || info.channels > maxSoundChannels) return std::to_string(info.channels) + " channels";
    return {};
}

// Only the containers our content comes in: libsndfile's readers for the rest (FLAC, Ogg,
// a score of old formats) never see a file of ours.
bool shippedContainer(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_AIFF:
        case SF_FORMAT_CAF:
        case SF_FORMAT_MPEG:
            return true;
        default:
            return false;
    }
}

// libsndfile gives 16-bit samples as s / 32768, so this takes them back exactly.
std::int16_t toS16(float sample) {
    if (std::isnan(sample)) return 0;
    const float scaled = std::round(sample * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// SDL picks its sample converters when it sets up its first conversion, unguarded; the
// workers decode side by side, so that first one is set up once, here.
void startConverters() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_FreeAudioStream(SDL_NewAudioStream(AUDIO_F32SYS, 1, 44100, AUDIO_F32SYS, Pcm::channels, Pcm::rate));
    });
}

// Takes the file's frames at its rate and channel count and gives them at Pcm's (SDL's
// resampler; mono goes to both sides at full level, as a mixer plays a mono file).
class ToMixerFormat {
public:
    ToMixerFormat(int channels, int rate)
        : stream_(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                     Pcm::channels, Pcm::rate)),
          channels_(channels),
          rate_(rate) {}

    bool ready() const { return stream_ != nullptr; }

    bool add(const float* frames, int count, std::vector<std::int16_t>& out) {
        inFrames_ += count;
        if (wantedFrames() > maxFrames) {
            problem_ = "longer than " + std::to_string(maxSoundSeconds) + " s";
            return false;
        }
        if (SDL_AudioStreamPut(stream_.get(), frames, count * channels_ * static_cast<int>(sizeof(float))) != 0)
            return false;
        return take(out);
    }

    // The rest. SDL's flush keeps back what its filter still holds (up to 512 frames, more
    // when it lowers the rate): silence pushes that out, and the sound is cut to its length.
    void finish(std::vector<std::int16_t>& out) {
        const std::vector<float> silence(static_cast<std::size_t>(1024 * (1 + rate_ / Pcm::rate)) * channels_);
        if (SDL_AudioStreamPut(stream_.get(), silence.data(), static_cast<int>(silence.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream_.get()) == 0)
            take(out);
        out.resize(std::min(out.size(), static_cast<std::size_t>(wantedFrames()) * Pcm::channels));
    }

    // Why the sound was given up, when a bound stopped it; empty otherwise.
    const std::string& problem() const { return problem_; }

private:
    std::int64_t wantedFrames() const { return inFrames_ * Pcm::rate / rate_; }

    bool take(std::vector<std::int16_t>& out) {
        const int bytes = SDL_AudioStreamAvailable(stream_.get());
        if (bytes <= 0) return true;
        converted_.resize(static_cast<std::size_t>(bytes) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream_.get(), converted_.data(), bytes);
        if (got < 0) return false;
        const auto end = converted_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(got) / sizeof(float));
        std::transform(converted_.begin(), end, std::back_inserter(out), toS16);
        return true;
    }

    AudioStreamPtr stream_;
    int channels_, rate_;
    std::int64_t inFrames_ = 0;
    std::vector<float> converted_;
    std::string problem_;
};

// Room for the whole sound up front when the header says how long it is; a header that
// claims hours is not believed.
void reserveFor(const SF_INFO& info, std::vector<std::int16_t>& out) {
    if (info.frames <= 0) return;
    const double frames = static_cast<double>(info.frames) * Pcm::rate / info.samplerate + Pcm::rate / 10;
    out.reserve(static_cast<std::size_t>(std::min(frames, static_cast<double>(maxFrames))) * Pcm::channels);
}

}  // namespace

std::optional<Pcm> decodeSound(const std::filesystem::path& file, std::string* problem) {
    auto refuse = [problem](std::string why) -> std::optional<Pcm> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };

    SF_INFO info{};
    SoundFilePtr sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound || !shippedContainer(info.format)) return std::nullopt;
    if (std::string why = headerProblem(info); !why.empty()) return refuse(std::move(why));

    startConverters();
    ToMixerFormat converter(info.channels, info.samplerate);
    if (!converter.ready()) return std::nullopt;

    Pcm pcm;
    reserveFor(info, pcm.samples);
    // A damaged tail ends the sound early: what decoded still plays. Only a file that yields
    // nothing at all is refused.
    constexpr int blockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(blockFrames) * info.channels);
    bool decoding = true;
    while (decoding) {
        const sf_count_t got = sf_readf_float(sound.get(), block.data(), blockFrames);
        if (got <= 0) break;
        decoding = converter.add(block.data(), static_cast<int>(got), pcm.samples);
    }
    if (decoding) converter.finish(pcm.samples);

    // A bound breached is the file's fault as a whole, not a damaged tail: nothing plays.
    if (!converter.problem().empty()) return refuse(converter.problem());
    if (pcm.samples.empty()) return std::nullopt;
    pcm.samples.shrink_to_fit();
    return pcm;
}

}  // namespace engine
