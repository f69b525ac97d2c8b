#pragma once
// The ranges each category draws from, as positions of the window's controls.
#include "patch/patch_file.h"
#include "random/categories.h"
#include "random/seed_stream.h"
#include "random/window_settings.h"

namespace vortsg {

// One candidate sound of the category for the mode, consuming draws from the
// stream: every control but the volume. The candidate is not yet checked
// (see drawPatch).
struct Candidate {
  WindowSettings settings;
};
Candidate candidateOf(Category category, PatchKind kind, SeedStream& stream);

}  // namespace vortsg
