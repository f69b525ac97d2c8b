#pragma once
// The engine's C interface as the JavaScript module calls it: an engine
// holds what a running program holds between Generates (each renderer's
// noise, the numeric mode after a MELKO render), so successive renders on
// one engine give what successive Generates give, and a new or reset engine
// renders as a freshly started program. Every call returns a status (0 for
// success) and leaves a failure's message, the text vortsg-render prints
// for it, in vortsg_engine_error.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vortsg_engine vortsg_engine;

enum { VORTSG_VORT = 0, VORTSG_MELKO = 1 };

const char* vortsg_version(void);

vortsg_engine* vortsg_engine_new(void);
void vortsg_engine_free(vortsg_engine* engine);
void vortsg_engine_reset(vortsg_engine* engine);
const char* vortsg_engine_error(const vortsg_engine* engine);

// The bytes of the WAV image a patch renders to, header included; 0 for no
// patch (fewer than 103 bytes).
size_t vortsg_wav_size(const unsigned char* patch, size_t patch_size);

// Renders a patch (the bytes of a patch file: exactly 123 bytes is a VORT
// patch, any other size of at least 103 a MELKO patch of its first 103).
int vortsg_render_wav(vortsg_engine* engine, const unsigned char* patch, size_t patch_size,
                      unsigned char* wav, size_t capacity, size_t* written);

// The categories of Randomize, one name a line.
const char* vortsg_category_names(void);

// The patch `vortsg-render --random CATEGORY --seed SEED` writes for the kind.
int vortsg_random_patch(vortsg_engine* engine, const char* category, int kind, uint64_t seed,
                        unsigned char* patch, size_t capacity, size_t* size);

// The patch moved a little (Mutate), of the same kind and size.
int vortsg_mutate_patch(vortsg_engine* engine, const unsigned char* patch, size_t patch_size,
                        uint64_t seed, unsigned char* out, size_t capacity, size_t* size);

#ifdef __cplusplus
}
#endif
