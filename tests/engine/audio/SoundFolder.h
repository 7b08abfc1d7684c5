#pragma once
// Sound files made while the test runs, in a fresh temporary folder removed afterwards:
// tones encoded by the ffmpeg tool, WAVs written byte by byte, and broken files.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

class SoundFolder {
public:
    SoundFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "staccato-audio-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~SoundFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Runs `ffmpeg <input> <output options> <folder>/<name>`; false if ffmpeg fails.
    bool ffmpeg(const std::string& name, const std::string& input, const std::string& output) const {
        const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + input + " " + output +
                                    " '" + (path_ / name).string() + "'";
        return std::system(command.c_str()) == 0;
    }

    // A tone of 0.125 full scale: 440 Hz on the left (and on a mono file's only channel),
    // 880 Hz on the right, so a swapped or lost channel shows.
    bool tone(const std::string& name, int channels, int rate, const std::string& codec,
              double seconds = 0.3) const {
        std::string expr = "0.125*sin(2*PI*440*t)";
        if (channels == 2) expr += "|0.125*sin(2*PI*880*t)";
        return ffmpeg(name, "-f lavfi -i 'aevalsrc=" + expr + ":s=" + std::to_string(rate) + ":d=" +
                                std::to_string(seconds) + "'",
                      codec);
    }

    // A 16-bit PCM WAV. `claimedFrames` is what the header says the data holds: more than
    // `samples` makes a file cut short.
    void wav(const std::string& name, int rate, int channels, const std::vector<std::int16_t>& samples,
             std::size_t claimedFrames = 0) const {
        if (claimedFrames == 0) claimedFrames = samples.size() / channels;
        const auto dataBytes = static_cast<std::uint32_t>(claimedFrames * channels * 2);
        std::string out = "RIFF";
        put32(out, 36 + dataBytes);
        out += "WAVEfmt ";
        put32(out, 16);
        put16(out, 1);  // PCM
        put16(out, channels);
        put32(out, rate);
        put32(out, rate * channels * 2);
        put16(out, channels * 2);
        put16(out, 16);
        out += "data";
        put32(out, dataBytes);
        for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
        bytes(name, out);
    }

    void bytes(const std::string& name, std::string_view content) const {
        std::ofstream(path_ / name, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    // The first `count` bytes of a file, written under another name.
    void truncated(const std::string& from, const std::string& name, std::size_t count) const {
        std::ifstream in(path_ / from, std::ios::binary);
        std::string content(count, '\0');
        in.read(content.data(), static_cast<std::streamsize>(count));
        content.resize(static_cast<std::size_t>(in.gcount()));
        bytes(name, content);
    }

private:
    static void put16(std::string& out, unsigned v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    }
    static void put32(std::string& out, std::uint32_t v) {
        put16(out, v & 0xffff);
        put16(out, v >> 16);
    }

    std::filesystem::path path_;
};

// Mono samples of a square wave, for tests that only need some valid sound of a given length.
inline std::vector<std::int16_t> squareWave(int rate, double seconds) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(4000 * ((i / 50) % 2 ? 1 : -1));
    return out;
}

}  // namespace engine::testing
