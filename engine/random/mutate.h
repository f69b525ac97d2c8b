#pragma once
// Mutate: a patch moved a little from where it is.
#include <cstdint>

#include "patch/patch_file.h"

namespace vortsg {

// Moves the four filter values, the volume and the echo by small random
// amounts, and a few notes by a semitone or two (in MELKO mode also the note
// envelope), each to a position of its control within the control's range.
// Everything else stays byte for byte, the mode included. When the patch
// renders without an error, so does the result; when it is audible and
// clips within the limits of Randomize, so is the result, and a sound that
// ends before its pass does (see SoundFigures) still ends, an echo that is
// off staying off: a move that breaks this is drawn again smaller, and in
// the end the patch is returned as it was. A pure function of its arguments; the numeric mode in
// force is left as it was.
Patch mutatePatch(const Patch& patch, std::uint64_t seed);

}  // namespace vortsg
