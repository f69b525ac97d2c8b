/* render_pairs [--fresh] IN OUT [IN OUT ...]: renders each patch file IN
 * through the C library and writes the WAV image to OUT, as vortsg-render
 * does with the same arguments: one engine for all pairs (or, with --fresh,
 * an engine as new for each), "IN: MESSAGE" on standard error for a pair
 * that fails and no OUT for it, exit status 1 when any pair failed.
 * Every pair is streamed too, on a second engine kept in step with the
 * first, in pieces of changing sizes; joined they must equal the image
 * (exit status 3 when they do not). Written in C99 against the installed
 * header, as a game would use it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vortsg/vortsg.h>

static unsigned char *read_file(const char *path, size_t *size) {
  FILE *f = fopen(path, "rb");
  unsigned char *bytes = NULL;
  size_t used = 0, room = 0, n;
  if (!f) return NULL;
  do {
    if (used == room) {
      unsigned char *grown = realloc(bytes, room = room * 2 + 256);
      if (!grown) break;
      bytes = grown;
    }
    n = fread(bytes + used, 1, room - used, f);
    used += n;
  } while (n > 0);
  fclose(f);
  *size = used;
  return bytes;
}

/* Streams the patch on engine and compares the pieces with the image's
 * samples; returns 0 when they match. The status of a failed render must be
 * the one-shot render's. */
static int stream_matches(vortsg_engine *engine, const unsigned char *patch, size_t patch_size,
                          const unsigned char *wav, size_t wav_size, int wav_status) {
  static const size_t piece_sizes[] = {1, 3, 4096, 777, 100000, 64};
  int16_t piece[100000];
  size_t at = VORTSG_WAV_HEADER_BYTES, count = 0, turn = 0, i;
  int status = vortsg_render_begin(engine, patch, patch_size);
  if (status != VORTSG_OK) return status != wav_status;
  for (;;) {
    status = vortsg_render_next(engine, piece, piece_sizes[turn++ % 6], &count);
    if (status != VORTSG_OK) return status != wav_status || at != VORTSG_WAV_HEADER_BYTES;
    if (count == 0) break;
    for (i = 0; i < count; ++i, at += 2) {
      const int16_t sample = (int16_t)(wav[at] | wav[at + 1] << 8);
      if (at + 1 >= wav_size || piece[i] != sample) return 1;
    }
  }
  return wav_status != VORTSG_OK || at != wav_size;
}

int main(int argc, char **argv) {
  int first = 1, fresh = 0, failed = 0, mismatched = 0, i;
  vortsg_engine *engine = vortsg_engine_new();
  vortsg_engine *streamer = vortsg_engine_new();
  if (argc > 1 && strcmp(argv[1], "--fresh") == 0) fresh = first = 2;
  if (!engine || !streamer || (argc - first) % 2 != 0) {
    fprintf(stderr, "usage: render_pairs [--fresh] IN OUT [IN OUT ...]\n");
    return 2;
  }
  for (i = first; i + 1 < argc; i += 2) {
    size_t patch_size = 0, capacity, written = 0;
    unsigned char *patch = read_file(argv[i], &patch_size), *wav;
    int status;
    if (!patch) {
      fprintf(stderr, "%s: cannot read\n", argv[i]);
      return 2;
    }
    if (fresh) {
      vortsg_engine_reset(engine);
      vortsg_engine_reset(streamer);
    }
    capacity = vortsg_wav_size(patch, patch_size);
    wav = malloc(capacity ? capacity : 1);
    status = vortsg_render_wav(engine, patch, patch_size, wav, capacity, &written);
    if (status == VORTSG_OK) {
      FILE *out = fopen(argv[i + 1], "wb");
      if (!out || fwrite(wav, 1, written, out) != written || fclose(out) != 0) {
        fprintf(stderr, "%s: cannot write\n", argv[i + 1]);
        return 2;
      }
    } else {
      fprintf(stderr, "%s: %s\n", argv[i], vortsg_engine_error(engine));
      failed = 1;
    }
    if (stream_matches(streamer, patch, patch_size, wav, written, status) != 0) {
      fprintf(stderr, "%s: the streamed samples differ from the image\n", argv[i]);
      mismatched = 1;
    }
    free(wav);
    free(patch);
  }
  vortsg_engine_free(streamer);
  vortsg_engine_free(engine);
  return mismatched ? 3 : failed;
}
