#pragma once
// Values the renderers would otherwise divide out at every sample. Each
// table is computed once per NumericMode with the very operations the
// renderers define, so a lookup gives the same bits as the arithmetic.
#include <array>
#include <cstdint>

#include "numeric_mode.h"
#include "sound/reference/primitives.h"

namespace vortsg::reference {

inline constexpr int kGlideSamples = 1764;

struct ModeTables {
  std::array<Real, 65536> shape;              // Shape(p), indexed by p as unsigned
  std::array<std::int32_t, 65536> melkoBase;  // the MELKO shaped wave's base term
  std::array<Real, kStepSamples> fade;        // 1 - j / 3529.0
  std::array<Real, kGlideSamples> glideFrom;  // (3529.0 - 2j) / 3529.0
  std::array<Real, kGlideSamples> glideTo;    // (2j) / 3529.0
};

// The tables of the current mode.
const ModeTables& modeTables();

}  // namespace vortsg::reference
