// libsmf (and the GLib it logs through), bound when the first MIDI file is read: only an
// import reads one, so the game does not load either before its first frame.

#include <glib.h>
#include <smf.h>

#include "engine/system/LateBinding.h"

// Every libsmf and GLib function the reader calls.
#define STACCATO_SMF_FUNCTIONS(F)                                                                        \
    F(smf_t*, smf_load_from_memory, (const void* buffer, const int length), (buffer, length))            \
    F(void, smf_delete, (smf_t * smf), (smf))                                                            \
    F(smf_track_t*, smf_get_track_by_number, (const smf_t* smf, int number), (smf, number))              \
    F(smf_event_t*, smf_track_get_event_by_number, (const smf_track_t* track, int number), (track, number)) \
    F(GLogFunc, g_log_set_default_handler, (GLogFunc handler, gpointer data), (handler, data))

STACCATO_LATE_BOUND_LIBRARY(STACCATO_SMF_FUNCTIONS, "libsmf (no MIDI file can be read)", "libglib-2.0.so.0",
                            "libsmf.so.0")
