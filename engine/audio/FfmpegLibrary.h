#pragma once
// FFmpeg is not linked: with its codecs, network and crypto libraries it is over a hundred
// shared objects, and loading them before main would hold up the first frame for a library
// that only the sound decoder, on a worker, needs. The decoder calls FFmpeg's functions as
// usual; FfmpegLibrary.cpp defines each of them to forward into the libraries opened here.

namespace engine::ffmpeg {

// Opens the libraries on the first call, from any thread; later calls only answer. False,
// with one error line, when a library or one of the functions the decoder calls is missing:
// no FFmpeg function may be called then.
bool load();

}  // namespace engine::ffmpeg
