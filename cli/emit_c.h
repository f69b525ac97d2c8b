#pragma once
// vortsg-render --emit-c: a patch as C source, for a game that compiles its
// sounds in and renders them with libvortsg.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "patch/patch_file.h"

namespace vortsg {

// Whether name can name a C array: a letter or underscore, then letters,
// digits and underscores.
bool isCIdentifier(std::string_view name);

// A C source fragment defining `static const unsigned char NAME[]` with the
// patch's record bytes, as vortsg_render_wav takes them.
std::string cArrayOf(std::string_view name, const Patch& patch);

}  // namespace vortsg
