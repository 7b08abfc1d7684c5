// SDL_ttf and fontconfig, bound on the worker that starts them (TextRasterizer and
// FontResolver hand their set-up to the pool). With FreeType, HarfBuzz, GLib and Expat they
// are a dozen shared objects the program would otherwise load before main.

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/system/LateBinding.h"

// The file name given to the macro below is plain text, so the compiler cannot compare it with the
// header that the signatures come from. A header of another major version stops the build here,
// before functions could be bound by name to a library that declares them differently.
static_assert(SDL_TTF_MAJOR_VERSION == 2, "the library is opened as libSDL2_ttf-2.0.so.0");
// The 2 is the version in fontconfig's header and the 1 is the number in its shared object's name;
// they count different things and need not be equal.
static_assert(FC_MAJOR == 2, "the library is opened as libfontconfig.so.1");

// Every SDL_ttf and fontconfig function the game and its tests call. One that the text starts
// to call goes here too, or the program does not link.
#define STACCATO_TTF_FUNCTIONS(F)                                                                        \
    F(int, TTF_Init, (void), ())                                                                         \
    F(void, TTF_Quit, (void), ())                                                                        \
    F(TTF_Font*, TTF_OpenFontIndex, (const char* file, int size, long index), (file, size, index))       \
    F(TTF_Font*, TTF_OpenFontIndexDPIRW,                                                                 \
      (SDL_RWops * source, int freeSource, int size, long index, unsigned int hdpi, unsigned int vdpi),  \
      (source, freeSource, size, index, hdpi, vdpi))                                                     \
    F(void, TTF_CloseFont, (TTF_Font * font), (font))                                                    \
    F(int, TTF_FontHeight, (const TTF_Font* font), (font))                                               \
    F(int, TTF_FontLineSkip, (const TTF_Font* font), (font))                                             \
    F(const char*, TTF_FontFaceFamilyName, (const TTF_Font* font), (font))                               \
    F(const char*, TTF_FontFaceStyleName, (const TTF_Font* font), (font))                                \
    F(int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch))                              \
    F(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg)) \
    F(int, TTF_FontAscent, (const TTF_Font* font), (font))                                               \
    F(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))        \
    F(int, TTF_GlyphMetrics32,                                                                           \
      (TTF_Font * font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance),            \
      (font, ch, minx, maxx, miny, maxy, advance))                                                       \
    F(int, TTF_GetFontKerningSizeGlyphs32, (TTF_Font * font, Uint32 previous, Uint32 ch), (font, previous, ch))

// The last part of an entry becomes the call itself, so it must give the parameters in the order
// the library takes them; swapping two of the same type would still compile.
#define STACCATO_FONTCONFIG_FUNCTIONS(F)                                                                 \
    F(FcConfig*, FcInitLoadConfigAndFonts, (void), ())                                                   \
    F(void, FcConfigDestroy, (FcConfig * config), (config))                                              \
    F(FcPattern*, FcNameParse, (const FcChar8* name), (name))                                            \
    F(FcBool, FcConfigSubstitute, (FcConfig * config, FcPattern* pattern, FcMatchKind kind),             \
      (config, pattern, kind))                                                                           \
    F(void, FcDefaultSubstitute, (FcPattern * pattern), (pattern))                                       \
    F(FcPattern*, FcFontMatch, (FcConfig * config, FcPattern* pattern, FcResult* result),                \
      (config, pattern, result))                                                                         \
    F(FcResult, FcPatternGetString, (const FcPattern* pattern, const char* object, int n, FcChar8** s),  \
      (pattern, object, n, s))                                                                           \
    F(FcResult, FcPatternGetInteger, (const FcPattern* pattern, const char* object, int n, int* i),      \
      (pattern, object, n, i))                                                                           \
    F(void, FcPatternDestroy, (FcPattern * pattern), (pattern))

// The lists are joined because the library macro defines fixed names, such as lateBoundSlots, and
// a second use in the same source would define them again. SDL_ttf's 15 functions take slots 0 to
// 14 and fontconfig's 9 follow, so FcInitLoadConfigAndFonts has slot 15.
#define STACCATO_TEXT_FUNCTIONS(F) STACCATO_TTF_FUNCTIONS(F) STACCATO_FONTCONFIG_FUNCTIONS(F)

// The first call to any of the 24 functions binds them all, and another thread calling meanwhile
// waits for the static in lateBoundSlots() to be initialised. Binding is tried once, so after a
// failure the slots stay null for the rest of the process, even if only one of the two libraries
// is absent. TTF_Init then returns -1, which keeps TextRasterizer::ready() false, and
// FcInitLoadConfigAndFonts returns null, which makes FontResolver::match() return before it parses
// a pattern.
STACCATO_LATE_BOUND_LIBRARY(STACCATO_TEXT_FUNCTIONS, "SDL_ttf and fontconfig (no text will show)",
                            "libSDL2_ttf-2.0.so.0", "libfontconfig.so.1")
