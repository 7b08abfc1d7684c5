// The piano notes as the game decodes them: every key from C2 to C7 in equal temperament at
// A = 440 Hz, and all of them equally loud where a tap is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/audio/SoundDecoder.h"

using namespace engine;

namespace {

const std::filesystem::path kContent = STACCATO_RESOURCES_DIR;

std::vector<double> mono(const Pcm& pcm) {
    std::vector<double> out(static_cast<std::size_t>(pcm.frames()));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65536.0;
    return out;
}

// The magnitude at `hz` of a Hann-windowed stretch of the note.
double magnitudeAt(const std::vector<double>& windowed, double hz) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * hz / Pcm::rate);
    std::complex<double> turn = 1, sum = 0;
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        sum += windowed[i] * turn;
        turn *= step;
        if (i % 4096 == 0) turn /= std::abs(turn);  // keep the phasor on the unit circle
    }
    return std::abs(sum);
}

// How far the note's fundamental lies from the key's equal-tempered pitch, in cents: the
// strongest peak within 40 cents of it over 0.05 s to 1 s of the note, found on a one-cent
// grid and placed between its neighbours by a parabola.
double centsOff(const std::vector<double>& note, int key) {
    const std::size_t from = Pcm::rate / 20, to = std::min<std::size_t>(note.size(), Pcm::rate);
    std::vector<double> windowed(note.begin() + static_cast<long>(from), note.begin() + static_cast<long>(to));
    for (std::size_t i = 0; i < windowed.size(); ++i)
        windowed[i] *= 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(windowed.size() - 1));
    const double want = 440 * std::pow(2.0, (key - 69) / 12.0);
    std::vector<double> level;
    for (int c = -40; c <= 40; ++c) level.push_back(std::log(magnitudeAt(windowed, want * std::pow(2.0, c / 1200.0))));
    const auto best = static_cast<std::size_t>(std::max_element(level.begin() + 1, level.end() - 1) - level.begin());
    const double a = level[best - 1], b = level[best], c = level[best + 1];
    return static_cast<double>(best) - 40 + 0.5 * (a - c) / (a - 2 * b + c);
}

double rmsDecibels(const std::vector<double>& note, double seconds) {
    const std::size_t n = std::min(note.size(), static_cast<std::size_t>(seconds * Pcm::rate));
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += note[i] * note[i];
    return 10 * std::log10(sum / static_cast<double>(n));
}

std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(NoteFiles, EveryKeyFromC2ToC7IsInTuneAndAsLoudAsTheOthers) {
    double quietest = 0, loudest = -1000;
    for (int key = 36; key <= 96; ++key) {
        const std::string name = std::to_string(100 + key) + ".mp3";
        SCOPED_TRACE(name);
        const std::optional<Pcm> pcm = decodeSound(kContent / name);
        ASSERT_TRUE(pcm);
        const std::vector<double> note = mono(*pcm);
        EXPECT_NEAR(centsOff(note, key), 0, 5);
        const double level = rmsDecibels(note, 0.3);
        quietest = key == 36 ? level : std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_LE(loudest - quietest, 2) << "RMS over the first 300 ms, in dB";
}

TEST(NoteFiles, TheSongsNaturalsAreTheSameRendersAsTheirKeys) {
    const int steps[] = {0, 2, 4, 5, 7, 9, 11};  // C D E F G A B
    for (int group = 1; group <= 3; ++group)
        for (int degree = 1; degree <= 7; ++degree) {
            const int key = 12 * (group + 3) + steps[degree - 1];  // group 1 is C3, MIDI 48
            const std::string natural = std::to_string(10 * group + degree) + ".mp3";
            EXPECT_EQ(bytesOf(kContent / natural), bytesOf(kContent / (std::to_string(100 + key) + ".mp3"))) << natural;
        }
}

}  // namespace
