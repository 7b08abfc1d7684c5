// SDL_mixer, bound when the window build opens its audio device. With the players it is built
// with (FluidSynth, ModPlug, FLAC, Opus...) it is a score of shared objects that the headless
// build never uses and that would otherwise load before main. The game decodes its sounds
// itself and only has SDL_mixer mix them.

#include <SDL_mixer.h>

static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the library is opened as libSDL2_mixer-2.0.so.0");

#include "engine/system/LateBinding.h"

// Every SDL_mixer function the game and its tests call. One that the audio starts to call goes
// here too, or the program does not link.
#define STACCATO_MIXER_FUNCTIONS(F)                                                                      \
    F(int, Mix_Init, (int flags), (flags))                                                               \
    F(void, Mix_Quit, (void), ())                                                                        \
    F(int, Mix_OpenAudioDevice,                                                                          \
      (int frequency, Uint16 format, int channels, int chunkSize, const char* device, int changes),      \
      (frequency, format, channels, chunkSize, device, changes))                                         \
    F(int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels), (frequency, format, channels)) \
    F(void, Mix_CloseAudio, (void), ())                                                                  \
    F(int, Mix_AllocateChannels, (int channels), (channels))                                             \
    F(Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * bytes, Uint32 length), (bytes, length))                    \
    F(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))                                                 \
    F(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))         \
    F(int, Mix_HaltChannel, (int channel), (channel))                                                    \
    F(int, Mix_GroupOldest, (int tag), (tag))                                                            \
    F(int, Mix_Volume, (int channel, int volume), (channel, volume))                                     \
    F(void, Mix_ChannelFinished, (void (*finished)(int channel)), (finished))                            \
    F(void, Mix_Pause, (int channel), (channel))                                                         \
    F(void, Mix_Resume, (int channel), (channel))                                                        \
    F(int, Mix_Paused, (int channel), (channel))                                                         \
    F(int, Mix_Playing, (int channel), (channel))                                                        \
    F(Mix_Chunk*, Mix_GetChunk, (int channel), (channel))                                                \
    F(void, Mix_PauseMusic, (void), ())                                                                  \
    F(void, Mix_ResumeMusic, (void), ())                                                                 \
    F(void, Mix_SetPostMix, (void(SDLCALL * mix)(void* data, Uint8* stream, int length), void* data),    \
      (mix, data))

STACCATO_LATE_BOUND_LIBRARY(STACCATO_MIXER_FUNCTIONS, "SDL_mixer (no sound will play)",
                            "libSDL2_mixer-2.0.so.0")
