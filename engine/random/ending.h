#pragma once
// How a one-shot sound ends within its pass, for drawn and hand-made patches
// alike.
#include "patch/patch_file.h"
#include "random/window_settings.h"

namespace vortsg {

// Ends the sound with the step before the given one: from it on, every step
// starts a note, which fades the step before it out to silence (VORT) or
// ends it with the note envelope (MELKO). Those notes are to be silent: each
// start scales the filter down by the loop fall, and a tone's high pitch lies
// far above the filter; noise, which no pitch keeps out, needs a filter so
// far down that it cannot move the output at all. The sound itself is one
// note start, at the pass start, accented; the filter start and base, given
// as the values the sound is to start with, are set so that the loop fall
// and the accent give them back, as far as the sliders reach (see
// endingFilterReach). In MELKO mode a noise sound needs none of this: the
// truncating arithmetic lets its closed filter settle back to zero, and it
// is left as it is.
void endSoundAt(WindowSettings& settings, PatchKind kind, int step);

// The largest filter value an ended tone (not noise) starts with.
double endingFilterReach(PatchKind kind);

}  // namespace vortsg
