#pragma once
// How long a trimmed export of an image is, at the usual trim level.
#include <cstdint>
#include <span>

namespace vortsg {

double trimmedSeconds(std::span<const std::uint8_t> image);

}  // namespace vortsg
