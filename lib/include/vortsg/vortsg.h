/* vortsg.h - render VORT and MELKO sound patches at run time, from C.
 *
 * A patch is the bytes of a patch file (123 bytes for a VORT patch, 103 for a
 * MELKO patch). The engine turns it into a WAV image (16-bit mono PCM at
 * 32000 Hz, 44-byte header) with the same bytes on every machine: the same
 * bytes vortsg-render writes for it.
 *
 * Contents
 *   1. Version
 *   2. Status codes
 *   3. Engines
 *   4. Rendering a whole WAV image
 *   5. Streaming the samples
 *   6. Drawing and mutating patches
 *
 * Rules that hold for every function:
 *   - The caller owns every buffer; the library never keeps a pointer it was
 *     given and never hands out memory the caller must free, except the
 *     engine itself (vortsg_engine_free).
 *   - There is no global state: everything an engine remembers is in the
 *     engine. One engine is used by one thread at a time; different engines
 *     may be used on different threads at once and give the same bytes as if
 *     used one after the other.
 *   - The calling thread's floating-point environment is left as it was: on
 *     x86-64 the x87 control word and the MXCSR are restored before every
 *     call returns, whatever precision and rounding the engine computed in.
 *   - A failure returns a non-zero status (section 2), counts nothing as
 *     written, and leaves its message in the engine (vortsg_engine_error).
 *     No call aborts or lets an error escape in any other way.
 *
 * Link with pkg-config (`pkg-config --cflags --libs vortsg`) or CMake
 * (`find_package(vortsg)`, target `vortsg::vortsg`).
 */
#ifndef VORTSG_VORTSG_H
#define VORTSG_VORTSG_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define VORTSG_API
#elif defined(__GNUC__)
#define VORTSG_API __attribute__((visibility("default")))
#else
#define VORTSG_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- 1. Version ------------------------------------------------------- */

#define VORTSG_VERSION_MAJOR 0
#define VORTSG_VERSION_MINOR 1
#define VORTSG_VERSION_PATCH 0

/* The library's version as "MAJOR.MINOR.PATCH" (of the library linked, which
 * may be newer than the header compiled against). */
VORTSG_API const char *vortsg_version(void);

/* ---- 2. Status codes -------------------------------------------------- */

enum {
  VORTSG_OK = 0,
  VORTSG_ERROR_ARGUMENT = 1,         /* a null pointer or a value out of range */
  VORTSG_ERROR_BUFFER_TOO_SMALL = 2, /* the caller's buffer cannot take the result */
  VORTSG_ERROR_PATCH = 3,            /* a patch shorter than 103 bytes */
  VORTSG_ERROR_RENDER = 4,           /* the render stopped at a floating-point fault */
  VORTSG_ERROR_ORDER = 5,            /* vortsg_render_next without vortsg_render_begin */
  VORTSG_ERROR_CATEGORY = 6,         /* no category of that name */
  VORTSG_ERROR_NO_MEMORY = 7,        /* memory ran out */
  VORTSG_ERROR_FAILED = 8            /* any other failure (its message says which) */
};

/* A short description of a status code (a static string; never NULL). */
VORTSG_API const char *vortsg_status_text(int status);

/* ---- 3. Engines ------------------------------------------------------- */

/* What a running program keeps between renders: each renderer's noise, which
 * runs on from render to render, and the numeric mode (a MELKO render leaves
 * the engine computing in truncating single precision until a floating-point
 * fault puts the start-up precision back). */
typedef struct vortsg_engine vortsg_engine;

/* A new engine, which renders a patch exactly as the first render of a freshly
 * started vortsg-render; NULL when memory runs out. */
VORTSG_API vortsg_engine *vortsg_engine_new(void);

/* Frees the engine; NULL is ignored. */
VORTSG_API void vortsg_engine_free(vortsg_engine *engine);

/* Puts the engine back as vortsg_engine_new made it (any stream ends). */
VORTSG_API void vortsg_engine_reset(vortsg_engine *engine);

/* The message of the failure of the engine's last call, the same text
 * vortsg-render prints after "IN: " where it has one (such as "Read beyond
 * end of file" or "Invalid floating point operation"); "" when the call
 * succeeded. The text stays valid until the next call with this engine.
 * The functions of section 6 take no engine: vortsg_status_text describes
 * their failures. */
VORTSG_API const char *vortsg_engine_error(const vortsg_engine *engine);

/* ---- 4. Rendering a whole WAV image ----------------------------------- */

#define VORTSG_SAMPLE_RATE 32000
#define VORTSG_WAV_HEADER_BYTES 44

/* Patch sizes: exactly VORTSG_VORT_PATCH_BYTES is a VORT patch; any other
 * size of at least VORTSG_MELKO_PATCH_BYTES is a MELKO patch made of its
 * first VORTSG_MELKO_PATCH_BYTES bytes (as a patch file is loaded). */
#define VORTSG_VORT_PATCH_BYTES 123
#define VORTSG_MELKO_PATCH_BYTES 103

/* The size in bytes of the WAV image the patch renders to, header included;
 * 0 for no patch (NULL or too short). */
VORTSG_API size_t vortsg_wav_size(const unsigned char *patch, size_t patch_size);

/* Renders the patch into wav (capacity bytes; vortsg_wav_size is enough) and
 * sets *written to the image's size. Successive renders on one engine
 * continue as successive renders of one vortsg-render process do.
 * Returns VORTSG_OK, or a non-zero status with *written set to 0 (a NULL
 * written is VORTSG_ERROR_ARGUMENT); on failure the buffer's contents are
 * unspecified. A failure before the render starts (a bad argument, a short
 * patch or buffer) leaves the engine as it was; a render that faults
 * changes it as the same fault does in vortsg-render. */
VORTSG_API int vortsg_render_wav(vortsg_engine *engine, const unsigned char *patch,
                                 size_t patch_size, unsigned char *wav, size_t capacity,
                                 size_t *written);

/* ---- 5. Streaming the samples ----------------------------------------- */

/* For a game that starts playing before it holds the whole sound. The
 * renderers make a whole image at once, so the stream renders the patch
 * into the engine's own buffer (up to 29 MB for the longest patch) during the
 * first vortsg_render_next, then hands out its samples (host order) in
 * pieces of any size the caller asks for. Joined, the pieces equal the
 * samples of vortsg_render_wav for the same engine state.
 *
 * vortsg_render_begin checks the patch and keeps a copy of it; it renders
 * nothing yet. A render that faults reports VORTSG_ERROR_RENDER at the first
 * vortsg_render_next, with *count 0, and ends the stream (a faulting render
 * has no image, as vortsg_render_wav gives none). After the last sample
 * vortsg_render_next returns VORTSG_OK with *count 0, and the stream ends; a
 * further vortsg_render_next without a new begin is VORTSG_ERROR_ORDER.
 * A new begin or a vortsg_render_wav on the engine abandons a stream in
 * progress. vortsg_render_next with capacity 0 is VORTSG_ERROR_ARGUMENT, so
 * that *count 0 always means the end. */
VORTSG_API int vortsg_render_begin(vortsg_engine *engine, const unsigned char *patch,
                                   size_t patch_size);
VORTSG_API int vortsg_render_next(vortsg_engine *engine, int16_t *samples, size_t capacity,
                                  size_t *count);

/* ---- 6. Drawing and mutating patches ---------------------------------- */

/* Patch kinds. */
#define VORTSG_VORT 0
#define VORTSG_MELKO 1

/* The categories a patch can be drawn from, index 0 to count - 1: a one-word
 * name (such as "laser") and a title for menus; NULL past the end. */
VORTSG_API size_t vortsg_category_count(void);
VORTSG_API const char *vortsg_category_name(size_t index);
VORTSG_API const char *vortsg_category_title(size_t index);

/* Draws a patch of the category (by name) and kind from the seed: the same
 * bytes as `vortsg-render --random CATEGORY --seed SEED OUT.vrt|OUT.mlk`.
 * Writes the patch (123 or 103 bytes) to patch (capacity bytes) and sets
 * *size. Returns VORTSG_OK or a non-zero status (vortsg_status_text
 * describes it; *size is then 0). */
VORTSG_API int vortsg_random_patch(const char *category, int kind, uint64_t seed,
                                   unsigned char *patch, size_t capacity, size_t *size);

/* Moves a patch a little from where it is (the filter, volume, echo and a
 * few notes), as the program's Mutate does with the same seed; the kind stays.
 * The input follows the patch size rules of section 4; the result (123 or
 * 103 bytes) goes to out. Returns as vortsg_random_patch does. */
VORTSG_API int vortsg_mutate_patch(const unsigned char *patch, size_t patch_size, uint64_t seed,
                                   unsigned char *out, size_t capacity, size_t *size);

#ifdef __cplusplus
}
#endif

#endif /* VORTSG_VORTSG_H */
