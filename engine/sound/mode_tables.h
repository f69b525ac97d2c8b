#pragma once
// Values the renderers would otherwise work out at every sample. Each table
// is computed with the very operations the renderers define, in one
// NumericMode, so a lookup gives the same bits as the arithmetic in that
// mode. A table is built the first time a render in its mode needs it.
#include <array>
#include <cstdint>

#include "sound/primitives.h"
#include "sound/split_real.h"
#include "sound/summand_table.h"

namespace vortsg {

inline constexpr int kGlideSamples = 1764;
inline constexpr int kPhases = 65536;

// The fade and glide ramps.
struct RampTables {
  std::array<TableReal, kStepSamples> fade;        // 1 - j / 3529.0
  std::array<TableReal, kGlideSamples> glideFrom;  // (3529.0 - 2j) / 3529.0
  std::array<TableReal, kGlideSamples> glideTo;    // (2j) / 3529.0
};

// Shape(p), indexed by the phase p as unsigned.
struct ShapeTable {
  SummandTable<kPhases> exact;
  std::array<std::int32_t, kPhases> whole;  // ToInt(Shape(p))
};

// The MELKO shaped wave's base term, indexed likewise.
using MelkoBaseTable = std::array<std::int32_t, kPhases>;

// The tables of the current mode.
const RampTables& rampTables();
const ShapeTable& shapeTable();
const MelkoBaseTable& melkoBaseTable();

}  // namespace vortsg
